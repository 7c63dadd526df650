#include "main/ImagesFrm.h"

#include "ImagesStore.h"

#include <QPointer>
#include <QStandardPaths>

#include <array>

namespace
{

QPointer<TImagesForm> theInstance;

// Theme names of the shared list by position; a position no design names yet stays empty and is drawn.
std::array<const char*, TImagesForm::SmallMainCount> SmallMainIconNames()
{
    std::array<const char*, TImagesForm::SmallMainCount> names {};
    auto set = [&names](int index, const char* name) { names[size_t(index)] = name; };

    set(TImagesStore::GetFolderImageIndex(), "folder");
    set(TImagesStore::GetOpenFolderImageIndex(), "folder-open");
    set(TImagesStore::GetRecycleBinImageIndex(), "user-trash");
    set(TImagesStore::GetContactImageIndex(), "view-pim-contacts");
    set(TImagesStore::GetCalendarPageImageIndex(), "view-calendar-month");
    set(TImagesStore::GetDiaryImageIndex(), "view-pim-journal");
    set(TImagesStore::GetEventImageIndex(), "view-pim-calendar");
    set(TImagesStore::GetTaskImageIndex(), "view-pim-tasks");
    set(TImagesStore::GetTodayPageImageIndex(), "view-calendar-agenda");
    set(TImagesStore::GetNoteImageIndex(), "view-pim-notes");
    set(TImagesStore::GetPasswordImageIndex(), "object-locked");
    set(TImagesStore::GetFavoriteImageIndex(), "bookmarks");
    set(TImagesStore::GetFoldersRootImageIndex(), "view-list-tree");
    set(TImagesStore::GetAdvancedFindImageIndex(), "edit-find");
    set(TImagesStore::GetStickyNoteImageIndex(), "knotes");
    set(TImagesStore::GetSoftwareRegCodeImageIndex(), "license");
    set(TImagesStore::GetEmailAccountImageIndex(), "mail-message");
    set(TImagesStore::GetFtpAccountImageIndex(), "folder-remote");
    set(TImagesStore::GetAttachmentImageIndex(), "mail-attachment");

    constexpr const char* moods[]
        = {"weather-clouds", "weather-few-clouds", "weather-clear", "weather-showers", "weather-snow",
            "face-smile", "face-sad", "face-confused", "face-worried", "help-hint", "face-in-love"};
    for (int number = 1; number <= 11; ++number)
        set(TImagesStore::GetDiaryIconImageIndex(static_cast<TDiaryIconKind>(number)), moods[number - 1]);

    set(TImagesStore::GetHighPriorityImageIndex(), "arrow-up");
    set(TImagesStore::GetLowPriorityImageIndex(), "arrow-down");
    set(TImagesStore::GetHighestPriorityImageIndex(), "arrow-up-double");
    set(TImagesStore::GetLowestPriorityImageIndex(), "arrow-down-double");
    return names;
}

// One per navigation-bar panel: today, calendars, contacts, events, tasks, diary, notes, desktop
// notes, passwords, favourites, search, recycle bin.
constexpr std::array<const char*, TImagesForm::NavBarCount> NavBarIconNames {"view-calendar-agenda",
    "view-calendar-month", "view-pim-contacts", "view-pim-calendar", "view-pim-tasks", "view-pim-journal",
    "view-pim-notes", "knotes", "object-locked", "bookmarks", "edit-find", "user-trash"};

constexpr std::array<const char*, TImagesForm::SchedulerCount> SchedulerIconNames {"appointment-recurring"};

} // namespace

const QString TImagesForm::IconThemeName = QStringLiteral("breeze");

TImagesForm::TImagesForm(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ImagesForm"));
    // The theme is chosen before the lists look their pictures up.
    UseIconTheme();
    smallMain_ = std::make_unique<TImageList>(SmallImageSize, SmallMainIconNames());
    navBarImages_ = std::make_unique<TImageList>(NavBarImageSize, NavBarIconNames);
    navBarSmallImages_ = std::make_unique<TImageList>(SmallImageSize, NavBarIconNames);
    scheduler_ = std::make_unique<TImageList>(SchedulerImageSize, SchedulerIconNames);
    theInstance = this;
}

TImagesForm::~TImagesForm() = default;

void TImagesForm::UseIconTheme()
{
    // Not every platform plug-in searches the system's icon folders; add them where missing.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList iconFolders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString& folder : iconFolders) {
        if (!searchPaths.contains(folder))
            searchPaths << folder;
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(IconThemeName);
}

TImagesForm* TImagesForm::GetInstance()
{
    return theInstance.data();
}
