#pragma once

#include "main/ImageList.h"

#include <QObject>

#include <memory>

// The program's shared picture lists, made once at start-up after the main window and kept until
// the end. Trees, lists, menus and toolbars point into them by number; the numbers that code uses are
// given by TImagesStore. The pictures come from the Breeze icon theme.
class TImagesForm : public QObject
{
    Q_OBJECT

public:
    // Sizes and lengths of the four lists.
    static constexpr QSize SmallImageSize {16, 16};
    static constexpr QSize NavBarImageSize {24, 24};
    static constexpr QSize SchedulerImageSize {17, 17};
    static constexpr int SmallMainCount = 81;
    static constexpr int NavBarCount = 12;
    static constexpr int SchedulerCount = 1;

    // The icon theme the pictures are looked up in.
    static const QString IconThemeName;
    // Makes that theme the application's, found in the system's icon folders.
    static void UseIconTheme();

    explicit TImagesForm(QObject* parent = nullptr);
    ~TImagesForm() override;

    // The application's instance; null while none exists.
    static TImagesForm* GetInstance();

    // The shared list: trees, lists, menus, toolbars, editors and actions.
    const TImageList& ilSmallMain() const { return *smallMain_; }
    // The navigation bar's large and small buttons, one per panel in the bar's order.
    const TImageList& ilNavBarImages() const { return *navBarImages_; }
    const TImageList& ilNavBarSmallImages() const { return *navBarSmallImages_; }
    // The scheduler's event pictures.
    const TImageList& ilScheduler() const { return *scheduler_; }

private:
    std::unique_ptr<TImageList> smallMain_;
    std::unique_ptr<TImageList> navBarImages_;
    std::unique_ptr<TImageList> navBarSmallImages_;
    std::unique_ptr<TImageList> scheduler_;
};
