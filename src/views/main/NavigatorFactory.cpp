/*
 * Maps the navigation bar's panels to navigator frames, building each frame when its panel is
 * first asked for. A panel's object name picks a row from a fixed table, the row's kind picks a
 * creator from a registry shared by all factories, and the finished frame is remembered under that
 * object name. Creators must be registered before a panel of their kind is first opened, because a
 * frame already made is not replaced.
 */
#include "main/NavigatorFactory.h"

#include "Exception.h"
#include "NavBar.h"
#include "main/WorkPageBaseFrm.h"

#include <QVBoxLayout>

namespace
{

// Fits rows with at most one record class; the list of several classes stays empty, so the
// password row, with its four classes, is written out in full.
TNavBarPanelInfo Row(const char* panel, TNavigatorKind kind, const char* infoClass = "")
{
    return {QString::fromLatin1(panel), kind, QString::fromLatin1(infoClass), {}};
}

} // namespace

const QList<TNavBarPanelInfo>& NavBarPanelInfos()
{
    using enum TNavigatorKind;
    static const QList<TNavBarPanelInfo> rows {
        Row("pnlToday", nkToday),
        Row("pnlCalendars", nkCalendar),
        Row("pnlContact", nkInfo, "TContact"),
        Row("pnlEvent", nkInfo, "TEvent"),
        Row("pnlTask", nkInfo, "TTask"),
        Row("pnlDiary", nkDiary, "TDiary"),
        Row("pnlNote", nkInfo, "TNote"),
        Row("pnlStickyNote", nkInfo, "TStickyNote"),
        {QStringLiteral("pnlPassword"), nkMultiTypesInfo, {},
            {QStringLiteral("TPassword"), QStringLiteral("TSoftRegCode"), QStringLiteral("TEmailAccount"),
                QStringLiteral("TFTPAccount")}},
        Row("pnlFavorite", nkInfo, "TFavoriteURL"),
        Row("pnlAdvancedFind", nkAdvancedFind),
        Row("pnlRecycleBin", nkRecycleBin),
    };
    return rows;
}

TNavBarPanelInfo NavBarPanelInfoOf(const QString& panelName)
{
    // Letter case is ignored here but not in FindNavigator, whose hash compares names exactly.
    for (const TNavBarPanelInfo& row : NavBarPanelInfos()) {
        if (row.PanelName.compare(panelName, Qt::CaseInsensitive) == 0)
            return row;
    }
    return {panelName, TNavigatorKind::nkNone, {}, {}};
}

TNullWorkPageNavigator::TNullWorkPageNavigator(IWorkPageNavigatorListener* mainWindow)
    : mainWindow_(mainWindow)
{
}

void TNullWorkPageNavigator::Activate()
{
    // The caption is cleared before the page is swapped, and the listener hears of the shown page
    // last.
    mainWindow_->SetWorkPageCaption(QString());
    mainWindow_->ShowWorkPage([](QWidget* owner) { return new TWorkPageBaseForm(owner); });
    mainWindow_->WorkPageShown();
}

TNavigatorFactory::TNavigatorFactory(IWorkPageNavigatorListener* mainWindow)
    : mainWindow_(mainWindow)
    , nullNavigator_(mainWindow)
{
}

TNavigatorFactory::~TNavigatorFactory()
{
    // A navigator already destroyed with its panel reads as null here, and deleting null does
    // nothing.
    for (const QPointer<TWorkPageNavigatorFrame>& navigator : std::as_const(navigators_))
        delete navigator.data();
}

void TNavigatorFactory::RegisterNavigatorClass(TNavigatorKind kind, TNavigatorClass navigatorClass)
{
    // A second registration for a kind replaces the first, affecting only frames made afterwards.
    Registry()[kind] = std::move(navigatorClass);
}

TWorkPageNavigatorFrame* TNavigatorFactory::GetNavigator(TNavBarPanel* panel)
{
    QR_ASSERT(panel != nullptr);
    // A frame destroyed elsewhere leaves a null pointer in the hash, so it is built anew and its
    // entry overwritten.
    if (TWorkPageNavigatorFrame* navigator = FindNavigator(panel->objectName()))
        return navigator;
    const TNavBarPanelInfo row = NavBarPanelInfoOf(panel->objectName());
    if (row.NavigatorKind == TNavigatorKind::nkNone)
        return nullptr;
    QR_ASSERT(quint8(row.NavigatorKind) <= quint8(TNavigatorKind::nkRecycleBin));
    const auto registered = Registry().find(row.NavigatorKind);
    TWorkPageNavigatorFrame* navigator = registered != Registry().end() && registered->second
        ? registered->second(row, panel)
        : new TComingNavigatorFrame(row, panel);
    // Six panels share the kind nkInfo, so the panel's name is added to tell their frames apart.
    navigator->setObjectName(navigator->objectName() + panel->objectName());
    navigator->setParent(panel);
    if (panel->layout() == nullptr) {
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(navigator);
    // Stored before the listener is set, so a lookup made from within that call already finds the
    // frame.
    navigators_.insert(panel->objectName(), navigator);
    navigator->SetListener(mainWindow_);
    // Qt leaves a child hidden when it is added to a panel already on screen, until it is shown
    // explicitly.
    navigator->show();
    return navigator;
}

IWorkPageNavigator* TNavigatorFactory::GetWorkPageNavigator(TNavBarPanel* panel)
{
    TWorkPageNavigatorFrame* navigator = GetNavigator(panel);
    return navigator ? static_cast<IWorkPageNavigator*>(navigator) : &nullNavigator_;
}

TWorkPageNavigatorFrame* TNavigatorFactory::FindNavigator(const QString& panelName) const
{
    return navigators_.value(panelName).data();
}

std::map<TNavigatorKind, TNavigatorFactory::TNavigatorClass>& TNavigatorFactory::Registry()
{
    // Built on first use, so modules can register during static initialization in whatever order
    // they start.
    static std::map<TNavigatorKind, TNavigatorClass> registry;
    return registry;
}
