#pragma once

#include "OptionsNotificationMgr.h"
#include "forms/qrBaseForms.h"

#include <QList>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// One page of the Options dialog. The dialog creates it, calls Load once, Validate when the page is left
// or the dialog confirmed, and Save on OK and Apply.
class TOptionsBaseFrame : public TqrBaseFrame
{
    Q_OBJECT

public:
    // Brings a page forward before it reports a fault.
    using TShowPage = std::function<void(TOptionsBaseFrame* page)>;

    explicit TOptionsBaseFrame(QWidget* owner = nullptr);

    virtual QString GetTitle() const = 0;
    // The tree's picture of the page: the options picture of the image store.
    virtual int GetImageIndex() const;
    // Checks the page's input. On a fault: showPage with the page, an information box, the faulty control
    // focused with its text selected, then the silent abort (EAbort).
    virtual void Validate(const TShowPage& showPage);
    // Fills the controls from the stored settings.
    virtual void Load() = 0;
    // Writes the page's settings; the flags of the groups that changed, 0 when nothing did.
    virtual TOptionsChangedFlags Save() = 0;

    // Reports a fault as Validate describes.
    [[noreturn]] void ReportFault(const TShowPage& showPage, QWidget* control, const QString& message);

protected:
    // The name check: the first box whose trimmed text is empty, or equal to another box's trimmed text
    // without regard to letter case, is reported.
    void CheckNames(const TShowPage& showPage, const QList<QLineEdit*>& edits);
};
