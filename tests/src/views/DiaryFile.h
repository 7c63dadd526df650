#pragma once

#include "ListFile.h"
#include "main/ImagesFrm.h"
#include "main/WorkPageBaseFrm.h"
#include "main/WorkPageNavigatorIntf.h"
#include "secrets/Note.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class TWorkPageBaseForm;
class TWorkPageNavigatorFrame;

namespace morvallin::test
{

// The main window as a navigator sees it: the navigator at the left, the page it asks for at the
// right; a page may be made to refuse being left.
class TTestPageHost : public QWidget, public IWorkPageNavigatorListener
{
public:
    TTestPageHost();
    ~TTestPageHost() override;

    void SetNavigator(TWorkPageNavigatorFrame* navigator);

    TWorkPageBaseForm* ShowWorkPage(const TWorkPageClass& pageClass) override;
    void WorkPageShown() override;
    TWorkPageBaseForm* GetWorkPage() override { return page_; }
    bool CanLeaveWorkPage(QString& message) override;
    void CancelWorkPageEdit() override { }
    void SetWorkPageCaption(const QString& text) override { caption = text; }

    QString caption;
    QString refusal;
    int pagesShown = 0;

private:
    QHBoxLayout* layout_;
    QPointer<TWorkPageBaseForm> page_;
    QPointer<TWorkPageBaseForm> oldPage_;
};

// A data file with the program's diary classes, pages, editor and navigator registered, the clock at
// 2024-05-20 15:12 and the settings in a folder of their own.
class DiaryFileTest : public ListFileTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved entry of the day with the title, in the recycle bin when deleted.
    int SaveEntry(const QString& title, QDate day, bool deleted = false);
    // The same with content and an icon kind.
    int SaveEntry(const QString& title, QDate day, const QString& content, TDiaryIconKind iconKind);

    // The host goes before the file closes: its page and navigator write their settings as they go.
    TTestPageHost& NewHost();

    TempDir config_;
    // Icons of the trees, the lists and the icon kinds, as the program has them.
    std::unique_ptr<TImagesForm> images_;
    int diaryType_ = 0;
    std::unique_ptr<TTestPageHost> host_;
};

} // namespace morvallin::test
