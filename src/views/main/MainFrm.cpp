/*
 * Runs the main window: it builds the bar, menus and tray, opens the data file at start, switches
 * work pages and ends the program. A switch starts at the bar or in ShowWorkPage with a page kind
 * and goes through the panel's navigator; the pages themselves are exchanged in two calls,
 * ShowWorkPage with a page class and then WorkPageShown, and both pages live in between. Closing
 * asks the page and the editors first, then ends the event loops, while Shutdown saves the layout
 * and closes the file. The flags pageSwitchAllowed_, firstShowPending_, exiting_ and shutdownDone_
 * tell these phases apart.
 */
#include "main/MainFrm.h"

#include "AppInfo.h"
#include "DataSet.h"
#include "Exception.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "KoMultiLang.h"
#include "KoPreparedOpen.h"
#include "KoUtils.h"
#include "NavBar.h"
#include "Options.h"
#include "datafile/LoginFrm.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "forms/qrInterfaceScheme.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrUIUtils.h"
#include "groups/InfoNavigatorIntf.h"
#include "groups/MultiTypesInfoNavigatorFram.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "main/ActionVisibility.h"
#include "main/AfterFirstPaint.h"
#include "main/FormBounds.h"
#include "main/ImagesFrm.h"
#include "main/InputHold.h"
#include "main/MainActions.h"
#include "main/MainCommands.h"
#include "main/MainFormTray.h"
#include "main/MainMenus.h"
#include "main/NavigatorFactory.h"
#include "main/ProgramModules.h"
#include "main/WorkPageBaseFrm.h"
#include "qrFormat.h"
#include "qrListenerSide.h"
#include "qrUtils.h"
#include "records/InfoType.h"
#include "records/InfoTypeMgr.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSessionManager>
#include <QSplitter>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include <chrono>
#include <exception>
#include <functional>
#include <utility>

namespace
{

// Posted to the window to run "&Restore" after the event that asked for it.
constexpr QEvent::Type kRestoreEvent = QEvent::Type(4002);
// Asks a minimised window to come back. event() answers by posting kRestoreEvent, and reports the
// event as not handled when the window is not minimised.
constexpr QEvent::Type kWakeUpEvent = QEvent::Type(2998);

constexpr int kNavBarMinWidth = 50;
constexpr int kNavBarMaxWidth = 300;
constexpr int kClientMinWidth = 50;
constexpr QSize kDesignedSize {773, 544};

// The data file while it is open, otherwise null; an existing file object whose file is closed
// counts as none.
TKoDBFileBase* OpenFile()
{
    TKoDBFileBase* file = TKoDBFileBase::GetInstance(false);
    return file != nullptr && file->IsOpen() ? file : nullptr;
}

QIcon SmallImage(int index)
{
    const TImagesForm* images = TImagesForm::GetInstance();
    return images ? images->ilSmallMain().GetIcon(index) : QIcon();
}

} // namespace

// Only the low eight bits of the parameter become the page kind: 0x0102 gives 0x02.
TShowWorkPageEvent::TShowWorkPageEvent(int kindParameter, int infoTypeID)
    : QEvent(Type)
    , kind_(TWorkPageKind(kindParameter & 0xFF))
    , infoTypeID_(infoTypeID)
{
}

TMainForm::TMainForm(bool showAtStart, std::unique_ptr<IKoDBFileDialogs> fileDialogs, QWidget* parent,
    std::chrono::milliseconds firstShowDrawnWithin)
    : QMainWindow(parent)
    , fileDialogs_(std::move(fileDialogs))
    , navigatorFactory_(std::make_unique<TNavigatorFactory>(this))
    , recentFiles_(5, QStringLiteral("File"))
    , fileManager_(std::make_unique<TKoDBFileMgr>(*this, *fileDialogs_, *TOptions::GetInstance()))
    , firstShowPending_(showAtStart)
    , firstShowDrawnWithin_(firstShowDrawnWithin)
{
    // The order of the steps below matters. The actions come before the tray, whose menu takes
    // three of them, and the tray comes before CreateMenus, which passes its menu on.
    // InitializeControls uses the menus and visibility_ that CreateMenus made. Only the finished
    // window is published as page shower, record navigator and status shower, and the destructor
    // takes these registrations back.
    setObjectName(QStringLiteral("MainForm"));
    resize(kDesignedSize);
    actions_ = new TMainActions(this);
    CreateControls();
    CreateNavBarPanels();
    tray_ = std::make_unique<TMainFormTray>(*this, TTrayIconFactory::Create(), !showAtStart);
    tray_->SetLogin([this] { return TLoginForm::ExecuteForOpenFile(this); });
    CreateMenus();
    TFormBoundsUtils::LoadFormBounds(*TOptions::GetInstance(), *this, true);
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TMainForm::OptionsChanged);
    TqrMultiLang::GetInstance()->TranslateForm(this, false);
    InitializeControls();
    SetWorkPageShower(this);
    SetInfoRecordNavigator(this);
    TKoDBFileServices::SetStatusShowerProvider([this] { return static_cast<IAppStatusShower*>(this); });
    // The desktop session ends only when the page and the editors agree.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!CanChangeFile())
            manager.cancel();
    });
    // The program lives as long as this window: its other windows (the tip, the reminders, the editors)
    // neither keep it running nor end it when they close.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Lets eventFilter see the application's quit requests and turn them into Exit, with its
    // questions to the page and the editors.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm()
{
    // Nothing asks the pages for their states while they go.
    visibility_.reset();
    TOptionsNotificationMgr::GetInstance()->RemoveListener(this, &TMainForm::OptionsChanged);
    TKoDBFileServices::SetStatusShowerProvider({});
    if (GetWorkPageShower() == this)
        SetWorkPageShower(nullptr);
    // Taken back only while it is still this window's, so the registration of another navigator
    // survives.
    if (GetInfoRecordNavigator() == this)
        SetInfoRecordNavigator(nullptr);
}

QAction* TMainForm::MinimizeAction() const
{
    return actions_->Action(QStringLiteral("actViewMinimize"));
}

QAction* TMainForm::RestoreAction() const
{
    return actions_->Action(QStringLiteral("actViewRestore"));
}

QAction* TMainForm::ExitAction() const
{
    return actions_->Action(QStringLiteral("actFileExit"));
}

bool TMainForm::Exit()
{
    // Open modal windows are closed before the main window, and one that refuses stops the exit
    // with nothing changed here.
    while (QWidget* modal = QApplication::activeModalWidget())
        if (!modal->close())
            return false;
    // Tells closeEvent to close for real even when the settings turn a close into a minimise. It
    // is reset afterwards, so that after a refused exit the close button behaves as before.
    exiting_ = true;
    const bool closed = close();
    exiting_ = false;
    return closed;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != qApp || event->type() != QEvent::Quit)
        return QMainWindow::eventFilter(watched, event);
    // A refused exit ignores the event, which keeps the application running. After a successful
    // one EndProgram has already ended the event loops, so the event goes no further in either
    // case.
    if (!Exit())
        event->ignore();
    return true;
}

void TMainForm::CreateControls()
{
    sbMainText = new QLabel(this);
    sbMainText->setObjectName(QStringLiteral("sbMainText"));
    statusBar()->setObjectName(QStringLiteral("sbMain"));
    statusBar()->addWidget(sbMainText, 1);

    pnlBackground = new QWidget(this);
    pnlBackground->setObjectName(QStringLiteral("pnlBackground"));
    auto* background = new QGridLayout(pnlBackground);
    background->setContentsMargins(3, 3, 3, 3);
    spltrNavbar = new QSplitter(Qt::Horizontal, pnlBackground);
    spltrNavbar->setObjectName(QStringLiteral("spltrNavbar"));
    spltrNavbar->setHandleWidth(4);
    spltrNavbar->setChildrenCollapsible(false);
    background->addWidget(spltrNavbar);
    nbMain = new TNavBar(spltrNavbar);
    nbMain->setObjectName(QStringLiteral("nbMain"));
    nbMain->setMinimumWidth(kNavBarMinWidth);
    nbMain->setMaximumWidth(kNavBarMaxWidth);
    pnlClient = new QWidget(spltrNavbar);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    pnlClient->setMinimumWidth(kClientMinWidth);
    auto* client = new QGridLayout(pnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    spltrNavbar->addWidget(nbMain);
    spltrNavbar->addWidget(pnlClient);
    // The page area, at index 1, takes the extra width when the window grows, and the bar keeps
    // its own.
    spltrNavbar->setStretchFactor(1, 1);
    setCentralWidget(pnlBackground);

    // GetWorkPage returns this hidden page while there is no current one, so its callers can use
    // the result without a null check.
    nullPage_ = new TWorkPageBaseForm(this);
    nullPage_->setObjectName(QStringLiteral("NullWorkPageForm"));
    nullPage_->hide();
    // PanelChanging can refuse a switch, PanelChanged brings up the page of the new panel, and a
    // click on the panel already active arrives in ActivePanelClicked.
    nbMain->SetOnChanging([this](TNavBarPanel* panel) { return PanelChanging(panel); });
    nbMain->SetOnChange([this] { PanelChanged(); });
    nbMain->SetOnActivePanelClick([this] { ActivePanelClicked(); });
}

void TMainForm::CreateMenus()
{
    menus_ = new TMainMenus(*this, *actions_, *tray_->Menu());
    siGoto = menus_->Menu(QStringLiteral("siGoto"));
    nbMain->SetMenu(menus_->Menu(QStringLiteral("pmNavBar")));
    connect(siGoto, &QMenu::aboutToShow, this, &TMainForm::CheckGoMenuItem);
    visibility_ = std::make_unique<TActionVisibility>(*this);
    BindMainCommands(*this);
}

// The panel names are also keys: PanelOfWorkPage and PanelChanged look panels up by them, and the
// screenshot command finds a page by the name after "pnl". A renamed panel must be renamed there
// too.
void TMainForm::CreateNavBarPanels()
{
    // The bar's captions are the panels' own texts, translated by panel name.
    static const std::array<std::pair<const char*, const char*>, 12> kCaptions {{
        {"pnlToday", "Today"},
        {"pnlCalendars", "Calendar"},
        {"pnlContact", "Contacts"},
        {"pnlEvent", "Events"},
        {"pnlTask", "Tasks"},
        {"pnlDiary", "Diary"},
        {"pnlNote", "Notes"},
        {"pnlStickyNote", "Desktop Notes"},
        {"pnlPassword", "Password Manager"},
        {"pnlFavorite", "Favorite URLs"},
        {"pnlAdvancedFind", "Search"},
        {"pnlRecycleBin", "Recycle Bin"},
    }};
    const TImagesForm* images = TImagesForm::GetInstance();
    for (int i = 0; i < int(kCaptions.size()); ++i) {
        // The bar's image list holds one picture per panel in the bar's order.
        const QIcon icon = images ? images->ilNavBarImages().GetIcon(i) : QIcon();
        nbMain->AddPanel(
            QString::fromLatin1(kCaptions[i].first), QString::fromLatin1(kCaptions[i].second), icon);
    }
}

void TMainForm::InitializeControls()
{
    TOptions* options = TOptions::GetInstance();
    setWindowTitle(TqrApplication::Title());
    tray_->Icon().SetToolTip(TqrApplication::Title());
    ApplyInterfaceScheme();
    ApplyNavBarFonts();
    menus_->Toolbar()->setVisible(options->GetShowToolbar());
    statusBar()->setVisible(options->GetShowStatusBar());
    // The bar gets its stored width and the page area the rest: with a window 773 wide and a bar
    // of 160 the sizes are 160 and 613.
    spltrNavbar->setSizes({options->GetNavBarWidth(), width() - options->GetNavBarWidth()});
    // A stored position outside 0 to the number of panels is ignored, and the bar keeps the one it
    // has.
    const int splitterPosition = options->GetNavBarSplitterPosition();
    if (splitterPosition >= 0 && splitterPosition <= nbMain->Panels().size())
        nbMain->SetSplitterPosition(splitterPosition);
    menus_->BuildInterfaceStyleMenu();
    BuildGoMenu();
    menus_->BuildNewMenus([this](const QString& className) { NewRecordOfClass(className); });
    actions_->Action(QStringLiteral("actHelpVisitSoftwareWebsite"))
        ->setText(
            Format(TKoRSStore::GetInstance()->GetVisitSoftwareWebsiteFmt(), {TAppInfo::GetProductName()}));
    UpdateActionVisibility();
}

void TMainForm::ApplyInterfaceScheme()
{
    const int scheme = TOptions::GetInstance()->GetInterfaceScheme();
    nbMain->SetStyle(InterfaceSchemeToNavBarStyle(scheme));
}

void TMainForm::ApplyNavBarFonts()
{
    QFont captionFont = font();
    captionFont.setPointSize(TqrMultiLang::GetInstance()->GetLargestFontSize());
    captionFont.setBold(true);
    nbMain->SetCaptionFont(captionFont);
    nbMain->SetPanelFont(font());
}

void TMainForm::BuildGoMenu()
{
    // Runs again at each language change, so the old items go first. Each item carries its index
    // into GetWorkPageKindInfos, and clicks and check marks look the entry up by it again; the
    // list must therefore keep its order while the menu stands.
    siGoto->clear();
    const QList<TWorkPageKindInfo> entries = GetWorkPageKindInfos();
    for (int i = 0; i < entries.size(); ++i) {
        QAction* item = siGoto->addAction(SmallImage(entries[i].ImageIndex), entries[i].Caption);
        item->setObjectName(QStringLiteral("GoMenuItem%1").arg(i));
        item->setCheckable(true);
        // A key an action of the window holds stays with the action.
        const QKeySequence key(entries[i].ShortCut);
        if (!IsActionShortcut(key))
            item->setShortcut(key);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, i] { GoMenuItemClick(i); });
    }
}

bool TMainForm::IsActionShortcut(const QKeySequence& key) const
{
    const QList<TMainActionRow>& rows = MainActionRows();
    return std::any_of(rows.begin(), rows.end(), [&key](const TMainActionRow& row) {
        // Compared as key sequences and not as text, so different spellings of one key still
        // match. An empty key equals that of a row without a shortcut, and the item then simply
        // gets none.
        return QKeySequence(QString::fromLatin1(row.ShortCut), QKeySequence::PortableText) == key;
    });
}

void TMainForm::CheckGoMenuItem()
{
    const QList<TWorkPageKindInfo> entries = GetWorkPageKindInfos();
    for (QAction* item : siGoto->actions())
        item->setChecked(IsShownEntry(entries.at(item->data().toInt())));
}

bool TMainForm::IsShownEntry(const TWorkPageKindInfo& entry) const
{
    TWorkPageKind kind = wpkToday;
    int infoTypeID = NullInteger;
    GetCurrentWorkPage(kind, infoTypeID);
    // Record lists share the kind wpkInfo, so for them the type has to match too. The test of
    // currentPage_ is needed because GetCurrentWorkPage answers wpkToday when nothing is shown,
    // which would mark the Today entry.
    return currentPage_ && entry.Kind == kind && (kind != wpkInfo || entry.InfoTypeID() == infoTypeID);
}

void TMainForm::GoMenuItemClick(int index)
{
    const TWorkPageKindInfo entry = GetWorkPageKindInfos().at(index);
    // The search entry acts even when its page is shown, because choosing it again leads back to
    // the list. Another entry whose page is already shown does nothing.
    if (entry.Kind == wpkAdvancedFind)
        ToggleSearchPage();
    else if (!IsShownEntry(entry))
        GoToWorkPage(entry);
    // Triggering a checkable item flips its own mark, also when no switch followed, so the marks
    // are set again from the page really shown.
    CheckGoMenuItem();
}

void TMainForm::ToggleSearchPage()
{
    actions_->Action(QStringLiteral("actToolsAdvancedFind"))->trigger();
}

void TMainForm::GoToWorkPage(const TWorkPageKindInfo& entry)
{
    // An entry without a class of its own takes over the type now in use. When PanelChanged calls
    // this, the page being left is still the current one, so a search opened from a contact list
    // gets the contact type.
    const int infoTypeID = entry.InfoClassName.isEmpty() ? GetCurrentInfoTypeID() : entry.InfoTypeID();
    ShowWorkPage(entry.Kind, infoTypeID);
}

const TInfoClass* TMainForm::GetCurrentInfoClass() const
{
    return TDBUtils::IsNullInteger(GetCurrentInfoTypeID())
        ? nullptr
        : TInfoTypeMgr::GetInstance()->GetInfoClass(GetCurrentInfoTypeID());
}

void TMainForm::NewRecordOfClass(const QString& className)
{
    // The name must belong to a known type; another one is an assertion failure. The record starts
    // in the default folder of its type.
    const TInfoType* type = TInfoTypeMgr::GetInstance()->FindByClassName(className);
    QR_ASSERT(type != nullptr);
    TEditInfoBaseForm::NewRecord(this, *TInfoTypeMgr::GetInstance()->GetInfoClass(type->GetID()),
        TInfoTypeMgr::GetInstance()->GetDefaultFolderID(type->GetID()));
}

int TMainForm::GetCurrentInfoTypeID() const
{
    // A record list answers with its own type. Without one the kind of the shown page decides:
    // events for Today and the calendar, contacts for the rest, such as the recycle bin.
    if (const TInfoViewBaseForm* list = InfoViewPage();
        list != nullptr && !TDBUtils::IsNullInteger(list->GetInfoTypeID()))
        return list->GetInfoTypeID();
    if (shownPageKind_ == wpkToday || shownPageKind_ == wpkCalendar)
        return InfoTypeIDOfClassName(QStringLiteral("TEvent"));
    return InfoTypeIDOfClassName(QStringLiteral("TContact"));
}

void TMainForm::HiddenStart()
{
    StartupOpen();
    // Must come before the window is minimised: Minimized hides it only when the tray icon is
    // visible and the setting has been read, and both happen here.
    tray_->ApplySettings();
    showMinimized();
}

void TMainForm::StartupOpen(std::unique_ptr<TKoPreparedOpen> prepared)
{
    if (!fileManager_->OpenAtStartup(std::move(prepared)))
        // Once the message loop runs, the closed window ends the program.
        QTimer::singleShot(0, this, [this] {
            // Without this the settings could turn the close into a minimise, and a program
            // without a file would go on running.
            exiting_ = true;
            close();
        });
}

void TMainForm::AfterFileOpen()
{
    // Painting stops while the start page is built, so that it appears in one piece. The guard
    // turns it on again even when an exception leaves the method.
    setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([this] { setUpdatesEnabled(true); });
    ShowStartPage();
    if (isVisible() && currentPage_) {
        activateWindow();
        currentPage_->FocusContent();
    }
    CheckPerFileViews();
    // Until here PanelChanging refuses the user's switches, since there is no file to show. The
    // start page gets through because ActivatePanelAndShow lifts the flag for itself.
    pageSwitchAllowed_ = true;
}

void TMainForm::ShowStartPage()
{
    // The first use shows Today whatever the file asks for. Later the file's own choice counts; it
    // names the type by GUID, which is turned into an ID here, and a GUID without a type gives
    // NullInteger.
    if (TOptions::GetInstance()->GetFirstTimeToUse()) {
        ShowWorkPage(wpkToday, NullInteger);
        return;
    }
    const TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
    const TInfoType* type
        = TInfoTypeMgr::GetInstance()->FindByGUIDString(fileOptions.StartupShowInfoTypeGUIDString);
    ShowWorkPage(fileOptions.StartupShowWorkPageKind, type ? type->GetID() : NullInteger);
}

void TMainForm::CheckPerFileViews()
{
    const TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
    actions_
        ->Action(fileOptions.DiaryViewKind == dvkFolderView ? QStringLiteral("actViewDiaryFolderView")
                                                            : QStringLiteral("actViewDiaryDateView"))
        ->setChecked(true);
    actions_->Action(QStringLiteral("actViewPasswordHidePassword"))
        ->setChecked(fileOptions.HidePasswordInView);
}

void TMainForm::BeforeFileClose()
{
    // Editors and pages work on the file's records, so they go while it is still open. The fresh
    // navigator factory then starts without the navigators made for that file.
    TEditInfoFormRegistry::GetInstance().FreeAll();
    FreeCurrentPage();
    navigatorFactory_ = std::make_unique<TNavigatorFactory>(this);
    update();
}

TMRUFileList& TMainForm::GetRecentFiles()
{
    return recentFiles_;
}

bool TMainForm::CanChangeFile()
{
    // The page is asked first, and its refusal keeps the editors from being asked at all.
    return PageCloseQuery() && TEditInfoFormRegistry::GetInstance().CloseQueryAll();
}

void TMainForm::Shutdown()
{
    // EndWithoutFreeing sets the same flag, so whichever of the two comes first does the work and
    // the other returns at once.
    if (shutdownDone_)
        return;
    shutdownDone_ = true;
    // No event loop is left to tell of a settings file that cannot be written later: it is told once
    // the file is closed, and the close goes on.
    QString unwritableSettings;
    TOptions::TWriteFailureHandler later = TOptions::SetWriteFailureHandler(
        [&unwritableSettings](const QString& fileName) { unwritableSettings = fileName; });
    {
        // The handler above writes into a local string, so the former one has to be back before
        // this function ends. The inner block also puts it back before the message is shown.
        const auto restore = qScopeGuard([&later] { TOptions::SetWriteFailureHandler(std::move(later)); });
        SaveLayoutAndCloseFile();
    }
    if (!unwritableSettings.isEmpty())
        ShowSettingsNotKept(unwritableSettings);
}

void TMainForm::EndWithoutFreeing()
{
    // Gives up a start-up open that is still being prepared without waiting for it, unlike
    // closeEvent.
    DropOpenAtFirstShow(false);
    if (std::exchange(shutdownDone_, true))
        return;
    const TqrWindowSideMute windowsHearNothing;
    // Each step runs on its own: a failure is logged and the next one still follows. An editor
    // that cannot be stored thus does not keep the layout from being saved or the file from being
    // closed.
    const auto step = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            qWarning("%s", error.what());
        }
    };
    TKoDBFileBase* file = OpenFile();
    // The records of the editors are stored outside an import's transaction, which the close would undo.
    if (file != nullptr)
        step([file] { file->AbandonTransaction(); });
    // Taken while the file is open, since the last step closes it. Without an open file the
    // editors get an empty description.
    const TRecordsFile recordsFile
        = file != nullptr ? TRecordsFile {file->FileName(), !file->Password().isEmpty()} : TRecordsFile {};
    step([&recordsFile] {
        TOptions::GetInstance()->AddRecordsNotSaved(
            TEditInfoFormRegistry::GetInstance().SaveAllWithoutUser(recordsFile));
    });
    // Page states are saved but the pages are not deleted, in contrast to FreeCurrentPage, and
    // this happens before the file closes.
    step([this] { SavePageStates(); });
    step([this] { SaveLayout(); });
    if (file != nullptr)
        step([file] { file->Close(true); });
}

void TMainForm::SaveLayoutAndCloseFile()
{
    // The layout is read from the window's parts while they stand. Editors, pages and navigators
    // then go before the file they work on is closed.
    SaveLayout();
    TEditInfoFormRegistry::GetInstance().FreeAll();
    FreeCurrentPage();
    navigatorFactory_.reset();
    // The manager's automatic backup runs at this close, so the manager goes after it.
    if (TKoDBFileBase* file = OpenFile())
        file->Close(true);
    fileManager_.reset();
}

void TMainForm::SaveLayout()
{
    TOptions* options = TOptions::GetInstance();
    TFormBoundsUtils::SaveFormBounds(*options, *this);
    options->SetNavBarWidth(nbMain->width());
    options->SetNavBarSplitterPosition(nbMain->SplitterPosition());
}

void TMainForm::FreeCurrentPage()
{
    // A previous page exists only between ShowWorkPage and WorkPageShown; at other times the
    // pointer is null and FreePage skips it.
    FreePage(previousPage_);
    FreePage(currentPage_);
}

void TMainForm::SavePageStates()
{
    SavePageState(previousPage_);
    SavePageState(currentPage_);
}

void TMainForm::SavePageState(TWorkPageBaseForm* page)
{
    if (page == nullptr)
        return;
    // The failure is shown and goes no further, so that the page switch or the close that asked
    // for the save can continue.
    try {
        page->SaveState();
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, QString(), this);
    }
}

void TMainForm::FreePage(QPointer<TWorkPageBaseForm>& page)
{
    if (!page)
        return;
    // The page goes also when its layout was not kept; the user has been told.
    SavePageState(page);
    // Out of the window before it goes: its destruction moves the focus, and whatever asks for the
    // current page then must not reach one half destroyed.
    const TWorkPageBaseForm* going = page.data();
    page.clear();
    delete going;
}

TWorkPageBaseForm* TMainForm::ShowWorkPage(const TWorkPageClass& pageClass)
{
    // First half of a page switch: it makes the new page and returns it to be filled, while the
    // old one stays on top. WorkPageShown is the second half.
    TUIUtils::ShowBusyCursor(true);
    const auto restoreCursor = qScopeGuard([] { TUIUtils::ShowBusyCursor(false); });
    auto* clientLayout = static_cast<QGridLayout*>(pnlClient->layout());
    if (!currentPage_) {
        // The first page after a file opened replaces an empty one.
        currentPage_ = new TWorkPageBaseForm(pnlClient);
        currentPage_->SetCaptionVisible(false);
        clientLayout->addWidget(currentPage_, 0, 0);
        currentPage_->setVisible(isVisible());
    }
    // Only remembered here. The old page must live until WorkPageShown, because it still covers
    // the area while the new one is prepared.
    previousPage_ = currentPage_;
    currentPage_ = pageClass(pnlClient);
    QR_ASSERT(currentPage_ != nullptr);
    int navigatorInfoTypeID = NullInteger;
    // Has to precede the updates at the end of this method: GetCurrentInfoTypeID reads
    // shownPageKind_ when the page is not a record list.
    GetCurrentWorkPage(shownPageKind_, navigatorInfoTypeID);
    clientLayout->addWidget(currentPage_, 0, 0);
    // Both pages share one grid cell, so lowering the new one hides it behind the old until it is
    // ready.
    currentPage_->lower();
    if (IInfoRecordNavigator* list = ListPage())
        list->AddListChangedHandler([this](IInfoRecordNavigator&) { FireListChanged(); });
    if (TInfoViewBaseForm* page = InfoViewPage()) {
        page->SetPopupMenu(menus_->Menu(QStringLiteral("pmInfoViewList")));
        page->SetDetailsPopupMenu(menus_->Menu(QStringLiteral("pmInfoViewDetails")));
    }
    UpdateActionVisibility();
    FireListChanged();
    return currentPage_;
}

void TMainForm::WorkPageShown()
{
    // Second half of a page switch, valid only after ShowWorkPage has made a page. The new page is
    // raised before the old one is freed, so no empty area shows between them.
    QR_ASSERT(currentPage_ != nullptr);
    visibility_->UpdateDiaryViewVisibility();
    if (isVisible())
        currentPage_->show();
    currentPage_->raise();
    FreePage(previousPage_);
    if (isVisible())
        currentPage_->FocusContent();
}

TWorkPageBaseForm* TMainForm::GetWorkPage()
{
    return currentPage_ ? currentPage_.data() : nullPage_;
}

bool TMainForm::CanLeaveWorkPage(QString& message)
{
    message.clear();
    return GetWorkPage()->CanLeave(message);
}

void TMainForm::CancelWorkPageEdit()
{
    GetWorkPage()->CancelEdit();
}

void TMainForm::SetWorkPageCaption(const QString& text)
{
    GetWorkPage()->SetCaption(text);
    const TKoDBFileBase* file = OpenFile();
    const QString product = TAppInfo::GetProductName();
    // The long title takes three parts: the file name without its folder, the product and the page
    // caption. If one of them is missing, the product name stands alone.
    if (file == nullptr || file->FileName().isEmpty() || text.isEmpty())
        setWindowTitle(product);
    else
        setWindowTitle(Format(TKoRSStore::GetInstance()->GetThreePartCaptionFmt(),
            {QFileInfo(file->FileName()).fileName(), product, text}));
    if (InfoViewPage() != nullptr)
        visibility_->ResetLocateOrFilter();
}

void TMainForm::ShowWorkPage(TWorkPageKind kind, int infoTypeID)
{
    // A page that belongs to no panel of the bar is not shown, and the current one stays.
    if (TNavBarPanel* panel = PanelOfWorkPage(kind, infoTypeID))
        ActivatePanelAndShow(panel, kind, infoTypeID);
}

TNavBarPanel* TMainForm::PanelOfWorkPage(TWorkPageKind kind, int infoTypeID) const
{
    // The fixed pages have one panel each and return here. A record list leaves the switch,
    // because its panel depends on the type.
    switch (kind) {
    case wpkInfo:
        break;
    case wpkToday:
        return nbMain->FindPanel(QStringLiteral("pnlToday"));
    case wpkCalendar:
        return nbMain->FindPanel(QStringLiteral("pnlCalendars"));
    case wpkAdvancedFind:
        return nbMain->FindPanel(QStringLiteral("pnlAdvancedFind"));
    case wpkRecycleBin:
        return nbMain->FindPanel(QStringLiteral("pnlRecycleBin"));
    default:
        QR_ASSERT(false);
    }
    if (TDBUtils::IsNullInteger(infoTypeID))
        return nullptr;
    if (infoTypeID == InfoTypeIDOfClassName(QStringLiteral("TDiary")))
        return nbMain->FindPanel(QStringLiteral("pnlDiary"));
    for (const TNavBarPanelInfo& row : NavBarPanelInfos()) {
        // A row matches by its own class. One that shows several types also matches when the type
        // is any in its list. The first matching row decides.
        bool matches = !row.InfoClassName.isEmpty() && InfoTypeIDOfClassName(row.InfoClassName) == infoTypeID;
        if (row.NavigatorKind == TNavigatorKind::nkMultiTypesInfo) {
            for (const QString& name : row.InfoClassNames)
                matches = matches || InfoTypeIDOfClassName(name) == infoTypeID;
        }
        if (matches)
            return nbMain->FindPanel(row.PanelName);
    }
    return nullptr;
}

void TMainForm::ActivatePanelAndShow(TNavBarPanel* panel, TWorkPageKind kind, int infoTypeID)
{
    // With the handler detached, activating the panel does not run PanelChanged, which would let
    // the navigator choose the page itself; the page asked for is shown below instead. The guard
    // attaches it again on each way out.
    const TNavBar::TChangeHandler onChange = nbMain->OnChange();
    nbMain->SetOnChange({});
    const auto reattach = qScopeGuard([this, &onChange] { nbMain->SetOnChange(onChange); });
    if (nbMain->ActivePanel() != panel) {
        // Lets a switch made by the program through even before a file has opened. PanelChanging
        // still asks the current page, which can refuse.
        const bool allowed = pageSwitchAllowed_;
        pageSwitchAllowed_ = true;
        const auto restoreAllowed = qScopeGuard([this, allowed] { pageSwitchAllowed_ = allowed; });
        nbMain->SetActivePanel(panel);
    }
    // The bar did not switch, for example because the current page would not close, so nothing is
    // shown.
    if (nbMain->ActivePanel() != panel)
        return;
    if (TWorkPageNavigatorFrame* navigator = navigatorFactory_->GetNavigator(panel))
        navigator->ShowWorkPage(kind, infoTypeID);
}

void TMainForm::GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const
{
    // The defaults stay when no panel is active or its navigator is not found, so callers get
    // Today without a type, not an error.
    kind = wpkToday;
    infoTypeID = NullInteger;
    const TNavBarPanel* panel = nbMain->ActivePanel();
    if (TWorkPageNavigatorFrame* navigator
        = panel ? navigatorFactory_->FindNavigator(panel->objectName()) : nullptr)
        navigator->GetCurrentWorkPage(kind, infoTypeID);
}

bool TMainForm::PanelChanging(TNavBarPanel* /*panel*/)
{
    // The page is asked last, because its question may reach the user: it must not appear for a
    // switch that is refused anyway, before the first file or in the middle of another switch.
    return pageSwitchAllowed_ && !inPanelChange_ && PageCloseQuery();
}

bool TMainForm::PageCloseQuery() const
{
    return !currentPage_ || currentPage_->CloseQuery();
}

void TMainForm::PanelChanged()
{
    // Refuses a second switch while this one runs. The guard below ends that state and turns
    // painting on again, even when a navigator throws.
    inPanelChange_ = true;
    setUpdatesEnabled(false);
    const auto done = qScopeGuard([this] {
        setUpdatesEnabled(true);
        inPanelChange_ = false;
    });
    TNavBarPanel* panel = nbMain->ActivePanel();
    const QString name = panel->objectName();
    // Search and recycle bin are shown straight from their page entries, other panels through
    // their navigators. The panel is active already, so ActivatePanelAndShow skips the activation
    // and only shows the page.
    if (name.compare(QStringLiteral("pnlAdvancedFind"), Qt::CaseInsensitive) == 0) {
        initialFindText_ = locateOrFilterText_;
        GoToWorkPage(GetAdvancedFindWorkPageKindInfo());
    } else if (name.compare(QStringLiteral("pnlRecycleBin"), Qt::CaseInsensitive) == 0) {
        GoToWorkPage(GetRecycleBinWorkPageKindInfo());
    } else {
        IWorkPageNavigator* navigator = navigatorFactory_->GetWorkPageNavigator(panel);
        QR_ASSERT(navigator != nullptr);
        navigator->Activate();
    }
}

void TMainForm::ActivePanelClicked()
{
    // A click on the active search panel leads back to the list, like its command; on other panels
    // it changes nothing.
    if (nbMain->ActivePanel() == PanelOfWorkPage(wpkAdvancedFind, NullInteger))
        ToggleSearchPage();
}

void TMainForm::ShowStatus(const QString& text)
{
    constexpr int kStatusTimeoutMs = 30000;
    // Without a notification service the balloon is a window of its own, never made once an end has begun.
    if (tray_->Icon().IsVisible() && !TUIUtils::IsEndingFromOutside())
        tray_->Icon().ShowMessage(TAppInfo::GetProductName(), text, kStatusTimeoutMs);
}

void TMainForm::HideStatus()
{
    if (tray_->Icon().IsVisible())
        tray_->Icon().HideMessage();
}

void TMainForm::LanguageChanged()
{
    // Renews the texts this class puts together in code. Setting the page's own caption again
    // rebuilds the window title, and the menus are built anew because their entries carry
    // translated names.
    ApplyNavBarFonts();
    const QString title = TqrApplication::Title();
    tray_->Icon().SetToolTip(title);
    actions_->Action(QStringLiteral("actHelpVisitSoftwareWebsite"))
        ->setText(
            Format(TKoRSStore::GetInstance()->GetVisitSoftwareWebsiteFmt(), {TAppInfo::GetProductName()}));
    SetWorkPageCaption(GetWorkPage()->Caption());
    menus_->BuildInterfaceStyleMenu();
    BuildGoMenu();
    menus_->BuildNewMenus([this](const QString& className) { NewRecordOfClass(className); });
    UpdateActionVisibility();
}

void TMainForm::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & ocfGeneral)
        tray_->ApplySettings();
}

void TMainForm::UpdateStatusBar()
{
    TKoRSStore* texts = TKoRSStore::GetInstance();
    const TInfoViewBaseForm* page = InfoViewPage();
    if (page == nullptr) {
        sbMainText->setText(texts->GetNeedHelpPressF1());
        return;
    }
    // The data set's rows: the view catches up only once the data set lets its controls follow again.
    const int count = page->GetDataSet() ? page->GetDataSet()->DataSet().RecordCount() : 0;
    // One record has a text of its own; other counts, zero included, go through the format.
    sbMainText->setText(
        count == 1 ? texts->GetRecordCountInfoOne() : Format(texts->GetRecordCountInfoFmt(), {count}));
}

void TMainForm::UpdateActionVisibility()
{
    visibility_->UpdateActionVisibility();
}

TInfoViewBaseForm* TMainForm::InfoViewPage() const
{
    return currentPage_ && currentPage_->IsInfoViewPage()
        ? qobject_cast<TInfoViewBaseForm*>(currentPage_.data())
        : nullptr;
}

IInfoNavigator* TMainForm::ActiveInfoNavigator() const
{
    const TNavBarPanel* panel = nbMain->ActivePanel();
    return panel ? InfoNavigatorOf(navigatorFactory_->FindNavigator(panel->objectName())) : nullptr;
}

bool TMainForm::event(QEvent* event)
{
    switch (int(event->type())) {
    case kWakeUpEvent:
        if (!tray_->IsMinimized())
            return false;
        // Restoring may open the password dialog, whose event loop would otherwise run inside the
        // handling of this event.
        QCoreApplication::postEvent(this, new QEvent(kRestoreEvent));
        return true;
    case kRestoreEvent:
        RestoreAction()->trigger();
        return true;
    case TShowWorkPageEvent::Type: {
        const auto* show = static_cast<TShowWorkPageEvent*>(event);
        ShowWorkPage(show->Kind(), show->InfoTypeID());
        return true;
    }
    case InterfaceSchemeChangedEvent:
        ApplyInterfaceScheme();
        return true;
    default:
        return QMainWindow::event(event);
    }
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Opens the file once, and only in a window that starts visible. A window hidden and shown
    // again before the open has ended finds firstShowOpen_ set and does not start another.
    if (!firstShowPending_ || firstShowOpen_ != nullptr)
        return;
    // A large file may take a while to open: the user sees the program's window meanwhile.
    firstShowOpen_ = new TAfterFirstPaint(
        *this, [this] { OpenAtFirstShow(); }, firstShowDrawnWithin_);
}

void TMainForm::OpenAtFirstShow()
{
    // Over this window alone: a question the open asks is answered with the usual pointer.
    setCursor(Qt::WaitCursor);
    const QString fileName = fileManager_->StartupFileName();
    // With no file name there is nothing to prepare, so the start-up open goes on at once without
    // a prepared file.
    if (fileName.isEmpty()) {
        FinishOpenAtFirstShow();
        return;
    }
    // Nothing the user starts runs in the middle of the open.
    inputHold_ = std::make_unique<TInputHold>();
    preparedOpen_ = std::make_unique<TKoPreparedOpen>(fileName, [this] { FinishOpenAtFirstShow(); });
}

void TMainForm::FinishOpenAtFirstShow()
{
    // Input is let through again before the open itself, because that may ask the user something.
    inputHold_.reset();
    StartupOpen(std::move(preparedOpen_));
    // Pending until the start-up open has ended: the modules greet the user only at that open.
    firstShowPending_ = false;
    tray_->ApplySettings();
    // The pointer stays busy until the work the open left to the event loop has run.
    QTimer::singleShot(0, this, [this] { unsetCursor(); });
    emit FirstShowOpenEnded(OpenFile() != nullptr);
}

void TMainForm::DropOpenAtFirstShow(bool waitForPreparation)
{
    // Does nothing once the start-up open has ended or when the window started hidden. Otherwise
    // the flag is cleared first, so that a later show does not begin the open again.
    if (!firstShowPending_)
        return;
    firstShowPending_ = false;
    if (firstShowOpen_ != nullptr)
        firstShowOpen_->Cancel();
    if (preparedOpen_ && !waitForPreparation)
        preparedOpen_->Abandon();
    preparedOpen_.reset();
    inputHold_.reset();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The close button only minimises when the settings say so. Exit and a start without a file
    // set exiting_ to get past this.
    if (!exiting_ && TOptions::GetInstance()->GetMinimizeOnClose()) {
        event->ignore();
        MinimizeAction()->trigger();
        return;
    }
    if (!CanChangeFile()) {
        event->ignore();
        return;
    }
    // Closed before its file opened, the window never opens it: the program ends.
    DropOpenAtFirstShow(true);
    // Reached only after the page and the editors agreed, so freeing the editors here drops no
    // work the user wanted to keep.
    TEditInfoFormRegistry::GetInstance().FreeAll();
    QMainWindow::closeEvent(event);
    EndProgram();
}

// With no event loop running there is none to end, so the loop level is tested first. The data
// file is still open when this returns; Shutdown closes it.
void TMainForm::EndProgram()
{
    // The program's other windows close with it, whether they only hide or not.
    QApplication::closeAllWindows();
    // Every running event loop ends, a modal one's too; the data file and the settings are closed after.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The tray hears of entering and of leaving the minimised state. A change from normal to
    // maximised is neither, since the window is not minimised and its old state lacks that bit,
    // and it passes unnoticed.
    if (isMinimized())
        tray_->Minimized();
    else if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)
        tray_->RestoredByDesktop();
}
