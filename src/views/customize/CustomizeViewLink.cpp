/*
 * Builds a button that looks like a link, places it in a small bottom panel, and carries out the
 * customising command behind it. The caller supplies the click handler when it creates the button,
 * then hands the button to the panel, which becomes its parent. The command goes from the listener
 * to its current work page and runs only when that page is a list form.
 */
#include "customize/CustomizeViewLink.h"

#include "Exception.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/WorkPageNavigatorIntf.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton* NewCustomizeViewLink(QWidget* parent, std::function<void()> onClick)
{
    auto* link = new QPushButton(QStringLiteral("C&ustomize Current View..."), parent);
    link->setObjectName(QStringLiteral("lblCustomizeCurrView"));
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    // A dotted frame shows the focus that the flat look would otherwise hide.
    link->setStyleSheet(
        QStringLiteral("QPushButton { color: blue; border: 1px solid transparent; text-align: left; "
                       "padding: 1px; } QPushButton:focus { border: 1px dotted blue; }"));
    ApplyCustomizeViewLinkFont(link);
    // The handler moves into the connection and lives as long as the link. It must not be empty,
    // because calling an empty std::function throws.
    QObject::connect(link, &QPushButton::clicked, link, [onClick = std::move(onClick)] { onClick(); });
    return link;
}

QWidget* NewCustomizeViewLinkPanel(QWidget* parent, QPushButton* link)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("pnlLinks"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 2);
    layout->setSpacing(2);
    auto* sepBar = new QFrame(panel);
    sepBar->setObjectName(QStringLiteral("pnlLinksSepBar"));
    sepBar->setFrameShape(QFrame::HLine);
    sepBar->setFrameShadow(QFrame::Sunken);
    layout->addWidget(sepBar);
    // From here the panel owns the link, so deleting the panel deletes the link too.
    link->setParent(panel);
    layout->addWidget(link);
    // Of the 28 pixels the bottom margin takes 2, which leaves 26 for the separator, the 2-pixel
    // gap and the link.
    panel->setFixedHeight(28);
    return panel;
}

void ApplyCustomizeViewLinkFont(QPushButton* link)
{
    if (link->parentWidget() != nullptr)
        link->setFont(link->parentWidget()->font());
}

void CustomizeCurrentView(IWorkPageNavigatorListener* listener)
{
    if (listener == nullptr)
        return;
    // The cast gives null both for a missing page and for a page of another kind, so one test
    // covers both.
    auto* page = qobject_cast<TInfoViewBaseForm*>(listener->GetWorkPage());
    if (page == nullptr)
        return;
    try {
        page->CustomizeView();
    } catch (const Exception& e) {
        TMsgBoxUtils::ShowFailure(e, QString(), page);
    }
}
