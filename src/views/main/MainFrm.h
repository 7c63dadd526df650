#pragma once

#include "KoDBFileMgrIntf.h"
#include "KoDBFileServices.h"
#include "MRUFileList.h"
#include "OptionsNotificationMgr.h"
#include "main/InfoRecordNavigator.h"
#include "main/WorkPageNavigatorIntf.h"
#include "main/WorkPageShower.h"
#include "qrMultiLang.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>

#include <chrono>
#include <map>
#include <memory>

class IInfoNavigator;
class ITrayIcon;
class QAction;
class TActionVisibility;
class TInfoClass;
class TInfoViewBaseForm;
class TMainActions;
class TMainMenus;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class TMainFormTray;
class TNavBar;
class TNavBarPanel;
class TKoDBFileMgr;
class TNavigatorFactory;
class TAfterFirstPaint;
class TInputHold;
class TKoPreparedOpen;

// Asks the main window to show a work page: the kind in the low byte of the first parameter, the record
// type in the second (the null integer for none). Posted by pages that send the user elsewhere.
class TShowWorkPageEvent : public QEvent
{
public:
    static constexpr QEvent::Type Type = QEvent::Type(4001);
    TShowWorkPageEvent(int kindParameter, int infoTypeID);
    TWorkPageKind Kind() const { return kind_; }
    int InfoTypeID() const { return infoTypeID_; }

private:
    TWorkPageKind kind_;
    int infoTypeID_;
};

// The one main window: the navigation bar with its navigators at the left, one work page at a time at
// the right, menus, toolbar, status bar and the tray icon. It drives the program's life: opens the
// start-up data file, shows the start page after every file open, tears the pages down before a file
// closes, minimises to the tray, and saves its layout and closes the data file when it ends.
class TMainForm : public QMainWindow,
                  public IWorkPageNavigatorListener,
                  public IWorkPageShower,
                  public IAppStatusShower,
                  public IInfoRecordNavigator,
                  public IKoDBFileMgrClient,
                  public ILanguageChangeListener
{
    Q_OBJECT

public:
    // A window shown at start that the desktop has not drawn by then (shown minimised, on another desktop)
    // opens its file all the same.
    static constexpr std::chrono::milliseconds kFirstShowDrawnWithin {2000};

    // showAtStart: the window is to be shown at start (false for a start with the desktop session);
    // fileDialogs: the windows of the file commands; firstShowDrawnWithin: how long the start-up open waits
    // for the window's first drawing.
    TMainForm(bool showAtStart, std::unique_ptr<IKoDBFileDialogs> fileDialogs, QWidget* parent = nullptr,
        std::chrono::milliseconds firstShowDrawnWithin = kFirstShowDrawnWithin);
    ~TMainForm() override;

    // The start without a window: the start-up open (the window closes when it fails), then the tray
    // settings, then the window is minimised.
    void HiddenStart();
    // A window shown at start whose start-up open has not ended yet: a file opening now is the first of
    // a start with the window, not of a start with the desktop session. The open follows the window's
    // first drawing, with the busy cursor over the window. A window closed before then opens none.
    bool IsFirstShowPending() const { return firstShowPending_; }
    // IKoDBFileMgrClient
    TMRUFileList& GetRecentFiles() override;
    // The close query: the current page's.
    bool CanChangeFile() override;
    // Everything bound to the open file goes: pages and navigators.
    void BeforeFileClose() override;
    // The start page of every file opened.
    void AfterFileOpen() override;
    QObject* GetOwnerComponent() override { return this; }
    // Saves the layout, frees pages and navigators and closes the data file; runs once, before the
    // window is destroyed. A settings file that cannot be written is told of and does not stop it.
    void Shutdown();
    // Shutdown's work at an end from outside, which may come inside any window's nested event loop and
    // never returns into it: a write under way is undone, editors with changes store their records, pages,
    // editors and the window keep their layout, and the data file is closed and backed up, all without
    // freeing a window. The windows' side hears nothing of it (TqrWindowSideMute): no list, reminder or
    // desktop note follows the records stored or the close, as the display may be gone. Each step's failure
    // goes to the log and the next step runs. Instead of Shutdown.
    void EndWithoutFreeing();

    // IWorkPageNavigatorListener
    TWorkPageBaseForm* ShowWorkPage(const TWorkPageClass& pageClass) override;
    void WorkPageShown() override;
    TWorkPageBaseForm* GetWorkPage() override;
    bool CanLeaveWorkPage(QString& message) override;
    void CancelWorkPageEdit() override;
    void SetWorkPageCaption(const QString& text) override;

    // IWorkPageShower: chooses the panel of the kind and record type, lets its navigator show the page.
    void ShowWorkPage(TWorkPageKind kind, int infoTypeID) override;
    void GetCurrentWorkPage(TWorkPageKind& kind, int& infoTypeID) const override;

    // IAppStatusShower: a balloon at the tray icon while it is shown.
    void ShowStatus(const QString& text) override;
    void HideStatus() override;

    // IInfoRecordNavigator: the list page shown; no records without one or while the window is locked.
    int GetInfoTypeID() const override;
    bool CanGoFirst(int id) const override;
    bool CanGoPrior(int id) const override;
    bool CanGoNext(int id) const override;
    bool CanGoLast(int id) const override;
    int GetFirstID(int id) const override;
    int GetPriorID(int id) const override;
    int GetNextID(int id) const override;
    int GetLastID(int id) const override;
    THandlerID AddListChangedHandler(TListChangedHandler handler) override;
    void RemoveListChangedHandler(THandlerID id) override;
    // Tells every list-changed handler in the order they came, then updates the status bar.
    void FireListChanged();

    // ILanguageChangeListener
    void LanguageChanged() override;

    void OptionsChanged(TOptionsChangedFlags flags);

    TNavBar* NavBar() const { return nbMain; }
    TKoDBFileMgr& FileManager() const { return *fileManager_; }
    bool PageSwitchAllowed() const { return pageSwitchAllowed_; }
    // "&Minimize", "&Restore" and "E&xit".
    QAction* MinimizeAction() const;
    QAction* RestoreAction() const;
    QAction* ExitAction() const;
    TMainFormTray& Tray() const { return *tray_; }
    TMainActions& Actions() const { return *actions_; }
    TMainMenus& Menus() const { return *menus_; }
    TActionVisibility& Visibility() const { return *visibility_; }

    // The record list page shown; nullptr for any other page.
    TInfoViewBaseForm* InfoViewPage() const;
    // The group navigator of the active panel; nullptr when it has none.
    IInfoNavigator* ActiveInfoNavigator() const;
    // The record type of the page shown: the list page's, events on the calendar and Today pages,
    // contacts elsewhere.
    int GetCurrentInfoTypeID() const;
    const TInfoClass* GetCurrentInfoClass() const;
    // Opens an editor on a new record of the class in its type's default group.
    void NewRecordOfClass(const QString& className);
    // Shows the actions that fit the page shown (after every page switch and view change).
    void UpdateActionVisibility();
    void UpdateStatusBar();
    const QString& LocateOrFilterText() const { return locateOrFilterText_; }
    void SetLocateOrFilterText(const QString& text) { locateOrFilterText_ = text; }
    const QString& InitialFindText() const { return initialFindText_; }
    QString GetInitialFindText() const override { return initialFindText_; }
    void SetInitialFindText(const QString& text) { initialFindText_ = text; }
    // The Exit command: an open modal dialog asks or is cancelled first, as the desktop closes it; then
    // the window closes even when its close box only minimises, which ends the program. False when
    // something refused and the program goes on.
    bool Exit();

signals:
    // The start-up open of the first show has ended; opened tells whether a data file is open. Work the
    // open left to the event loop (the reminders' first announcements) follows.
    void FirstShowOpenEnded(bool opened);

protected:
    bool event(QEvent* event) override;
    // The program asked to end (the desktop session ends) ends as Exit ends it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The window has closed: so does the program.
    void EndProgram();
    // Shutdown's work: the layout into the settings, then the pages, the navigators and the data file.
    void SaveLayoutAndCloseFile();
    // The window's bounds and the navigation bar's sizes into the settings.
    void SaveLayout();
    void SavePageStates();
    void CreateControls();
    void CreateMenus();
    void CreateNavBarPanels();
    void InitializeControls();
    void ApplyInterfaceScheme();
    void ApplyNavBarFonts();
    void BuildGoMenu();
    void CheckGoMenuItem();
    bool IsActionShortcut(const QKeySequence& key) const;
    bool IsShownEntry(const TWorkPageKindInfo& entry) const;
    void GoMenuItemClick(int index);
    // "&Search": the Search page, or from it back to the list of its record type.
    void ToggleSearchPage();
    void GoToWorkPage(const TWorkPageKindInfo& entry);
    void StartupOpen(std::unique_ptr<TKoPreparedOpen> prepared = nullptr);
    // The start-up open of a window shown at start, once the window is drawn: its first part prepared on a
    // worker thread while the event loop turns, the user's input held meanwhile.
    void OpenAtFirstShow();
    // The start-up open's rest, once its preparation has ended.
    void FinishOpenAtFirstShow();
    // The start-up open that has not ended yet never happens; its preparation is waited for (within the
    // exit's bound) or, at an end from outside, left to end on its own.
    void DropOpenAtFirstShow(bool waitForPreparation);
    void ShowStartPage();
    bool PanelChanging(TNavBarPanel* panel);
    void PanelChanged();
    void ActivePanelClicked();
    bool PageCloseQuery() const;
    TNavBarPanel* PanelOfWorkPage(TWorkPageKind kind, int infoTypeID) const;
    void ActivatePanelAndShow(TNavBarPanel* panel, TWorkPageKind kind, int infoTypeID);
    void CheckPerFileViews();
    void FreeCurrentPage();
    // Lets the page keep its state, then frees it.
    void FreePage(QPointer<TWorkPageBaseForm>& page);
    // A failure is shown (to the log when no user is there) and the page goes on.
    void SavePageState(TWorkPageBaseForm* page);
    // The list page shown as a record navigator; nullptr for any other page.
    IInfoRecordNavigator* ListPage() const;
    bool CanGo(int id, bool (IInfoRecordNavigator::*canGo)(int) const) const;
    int StepID(int id, int (IInfoRecordNavigator::*step)(int) const) const;

    QMenu* siGoto = nullptr;
    QLabel* sbMainText;
    QWidget* pnlBackground;
    QSplitter* spltrNavbar;
    TNavBar* nbMain;
    QWidget* pnlClient;
    TMainActions* actions_;
    TMainMenus* menus_ = nullptr;
    std::unique_ptr<TActionVisibility> visibility_;

    std::unique_ptr<IKoDBFileDialogs> fileDialogs_;
    std::unique_ptr<TNavigatorFactory> navigatorFactory_;
    TMRUFileList recentFiles_;
    std::unique_ptr<TKoDBFileMgr> fileManager_;
    std::unique_ptr<TMainFormTray> tray_;
    QPointer<TWorkPageBaseForm> currentPage_;
    QPointer<TWorkPageBaseForm> previousPage_;
    // The kind of the page shown, as the navigator that shows it answered when it became the current page:
    // while another panel is being activated, the page shown is still the one before.
    TWorkPageKind shownPageKind_ = wpkToday;
    // The page answered while there is none; never shown.
    TWorkPageBaseForm* nullPage_;
    std::map<THandlerID, TListChangedHandler> listChangedHandlers_;
    THandlerID nextHandlerID_ = 1;
    QString locateOrFilterText_;
    QString initialFindText_;

    bool pageSwitchAllowed_ = false;
    bool firstShowPending_;
    std::chrono::milliseconds firstShowDrawnWithin_;
    TAfterFirstPaint* firstShowOpen_ = nullptr;
    std::unique_ptr<TKoPreparedOpen> preparedOpen_;
    std::unique_ptr<TInputHold> inputHold_;
    bool shutdownDone_ = false;
    bool inPanelChange_ = false;
    bool exiting_ = false;
};
