/*
 * Stands in for a panel's navigator: it turns the panel's kind into a page kind, finds the
 * matching Go entry and has the listener show a placeholder page under that entry's caption.
 * currentClassName_ links the methods: ShowWorkPage may change it, and Activate and
 * GetCurrentWorkPage go by it. The listener must be set before the first activation.
 */
#include "main/WorkPageNavigatorFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "main/WorkPageBaseFrm.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QLabel>
#include <QVBoxLayout>

namespace
{

TWorkPageKind PageKindOf(TNavigatorKind kind)
{
    switch (kind) {
    case TNavigatorKind::nkToday:
        return wpkToday;
    case TNavigatorKind::nkCalendar:
        return wpkCalendar;
    case TNavigatorKind::nkAdvancedFind:
        return wpkAdvancedFind;
    case TNavigatorKind::nkRecycleBin:
        return wpkRecycleBin;
    // Single-type, multi-type and diary panels all show record pages; the class name, not the page
    // kind, tells them apart.
    default:
        return wpkInfo;
    }
}

} // namespace

TWorkPageNavigatorFrame::TWorkPageNavigatorFrame(QWidget* owner)
    : TqrBaseFrame(owner)
{
}

// A multi-type panel starts on its first class, others on their single class name, which may be
// empty. Both members are set before the body runs, as CurrentEntry reads them there.
TComingNavigatorFrame::TComingNavigatorFrame(const TNavBarPanelInfo& panel, QWidget* owner)
    : TWorkPageNavigatorFrame(owner)
    , panel_(panel)
    , currentClassName_(panel.InfoClassNames.isEmpty() ? panel.InfoClassName : panel.InfoClassNames.first())
{
    setObjectName(QStringLiteral("ComingNavigatorFrame"));
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblComing"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setText(Format(TKoRSStore::GetInstance()->GetNavigatorComingFmt(), {CurrentEntry().Caption}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 12, 6, 6);
    layout->addWidget(label);
    layout->addStretch(1);
}

void TComingNavigatorFrame::Activate()
{
    IWorkPageNavigatorListener* listener = GetListener();
    QR_ASSERT(listener != nullptr);
    const TWorkPageKindInfo entry = CurrentEntry();
    // The order matters: the new page must be current before the caption is set, and WorkPageShown
    // comes last because it lets the old page go. The factory holds its own copy of the caption
    // and so does not depend on the local entry.
    listener->ShowWorkPage(
        [caption = entry.Caption](QWidget* owner) { return new TComingWorkPageForm(caption, owner); });
    listener->SetWorkPageCaption(entry.Caption);
    listener->WorkPageShown();
}

void TComingNavigatorFrame::ShowWorkPage(TWorkPageKind kind, int infoTypeID)
{
    if (kind == wpkInfo) {
        // A number that matches none of the panel's classes leaves the current class as it was.
        for (const QString& name : panel_.InfoClassNames) {
            if (InfoTypeIDOfClassName(name) == infoTypeID)
                currentClassName_ = name;
        }
    }
    Activate();
}

void TComingNavigatorFrame::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    kind = PageKindOf(panel_.NavigatorKind);
    infoTypeID = kind == wpkInfo ? InfoTypeIDOfClassName(currentClassName_) : NullInteger;
}

TWorkPageKindInfo TComingNavigatorFrame::CurrentEntry() const
{
    const TWorkPageKind kind = PageKindOf(panel_.NavigatorKind);
    for (const TWorkPageKindInfo& entry : GetWorkPageKindInfos()) {
        // Both parts are needed: record entries share one kind and differ by class, while an entry
        // without a class matches a panel whose class name is empty.
        if (entry.Kind == kind && entry.InfoClassName.compare(currentClassName_, Qt::CaseInsensitive) == 0)
            return entry;
    }
    QR_ASSERT(false);
    return {};
}
