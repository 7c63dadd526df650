#pragma once

#include "forms/qrBaseForms.h"

#include <memory>

class QPlainTextEdit;
class TNewsLinkLabel;
class TqrNewsEntry;

// The news window: one news item's title, text and link. An item shown here is discarded from the news
// folder first, so that every item is shown once.
class TNewsForm : public TqrAppWindowBaseForm
{
    Q_OBJECT

public:
    // Refills the open news window, else opens one.
    static TNewsForm* ShowNews(std::unique_ptr<TqrNewsEntry> entry, QWidget* owner);
    static TNewsForm* Instance();

    explicit TNewsForm(QWidget* owner);
    ~TNewsForm() override;

    void SetNewsEntry(std::unique_ptr<TqrNewsEntry> entry);

    QPlainTextEdit* memContent;
    TNewsLinkLabel* lblURL;

private:
    std::unique_ptr<TqrNewsEntry> entry_;
};
