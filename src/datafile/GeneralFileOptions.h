/*
 * Holds one data file's general options as public members, each published as a property under its
 * own name so that the serializer can carry it to XML and back. Code reads and sets the members
 * directly, or goes through the accessors when it knows only a record class's name. Either way
 * just the object changes: TFileOptions makes it from the file's row and, when saving, takes its
 * text through GetXml. The properties have no notify signal, so nobody is told of a change.
 */
#pragma once

#include "FileOptionKinds.h"
#include "qrTypes.h"
#include "qrUtils.h"

#include <QObject>
#include <QString>

// The options kept inside one data file, written as XML of their published properties (in this order)
// into T_FileOptions' C_GeneralFileOptions. A new object holds the defaults; the grid view types carry
// the numbers of TGridViewType, and the folder and record IDs NullInteger for none.
class TGeneralFileOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FileOptionKinds::TWorkPageKind StartupShowWorkPageKind MEMBER StartupShowWorkPageKind)
    Q_PROPERTY(QString StartupShowInfoTypeGUIDString MEMBER StartupShowInfoTypeGUIDString)
    Q_PROPERTY(bool AutoCopyAttachFiles MEMBER AutoCopyAttachFiles)
    Q_PROPERTY(bool AutoCopyAttachFilesBaseOnSize MEMBER AutoCopyAttachFilesBaseOnSize)
    Q_PROPERTY(int NotAutoCopyAttachFileWhenGreaterThanMB MEMBER NotAutoCopyAttachFileWhenGreaterThanMB)
    Q_PROPERTY(FileOptionKinds::TViewStyle AttachmentViewStyle MEMBER AttachmentViewStyle)
    Q_PROPERTY(QString AttachFilePath MEMBER AttachFilePath)
    Q_PROPERTY(FileOptionKinds::TInfoFolderSortKind ContactFolderSortKind MEMBER ContactFolderSortKind)
    Q_PROPERTY(FileOptionKinds::TInfoFolderSortKind EventFolderSortKind MEMBER EventFolderSortKind)
    Q_PROPERTY(FileOptionKinds::TInfoFolderSortKind TaskFolderSortKind MEMBER TaskFolderSortKind)
    Q_PROPERTY(FileOptionKinds::TInfoFolderSortKind DiaryFolderSortKind MEMBER DiaryFolderSortKind)
    Q_PROPERTY(FileOptionKinds::TInfoFolderSortKind NoteFolderSortKind MEMBER NoteFolderSortKind)
    Q_PROPERTY(FileOptionKinds::TInfoFolderSortKind StickyNoteFolderSortKind MEMBER StickyNoteFolderSortKind)
    Q_PROPERTY(FileOptionKinds::TInfoFolderSortKind PasswordFolderSortKind MEMBER PasswordFolderSortKind)
    Q_PROPERTY(
        FileOptionKinds::TInfoFolderSortKind SoftRegCodeFolderSortKind MEMBER SoftRegCodeFolderSortKind)
    Q_PROPERTY(
        FileOptionKinds::TInfoFolderSortKind EmailAccountFolderSortKind MEMBER EmailAccountFolderSortKind)
    Q_PROPERTY(FileOptionKinds::TInfoFolderSortKind FTPAccountFolderSortKind MEMBER FTPAccountFolderSortKind)
    Q_PROPERTY(
        FileOptionKinds::TInfoFolderSortKind FavoriteURLFolderSortKind MEMBER FavoriteURLFolderSortKind)
    Q_PROPERTY(int ContactViewLastSelectedFolderID MEMBER ContactViewLastSelectedFolderID)
    Q_PROPERTY(int EventViewLastSelectedFolderID MEMBER EventViewLastSelectedFolderID)
    Q_PROPERTY(int TaskViewLastSelectedFolderID MEMBER TaskViewLastSelectedFolderID)
    Q_PROPERTY(int DiaryViewLastSelectedFolderID MEMBER DiaryViewLastSelectedFolderID)
    Q_PROPERTY(int NoteViewLastSelectedFolderID MEMBER NoteViewLastSelectedFolderID)
    Q_PROPERTY(int StickyNoteViewLastSelectedFolderID MEMBER StickyNoteViewLastSelectedFolderID)
    Q_PROPERTY(int PasswordViewLastSelectedFolderID MEMBER PasswordViewLastSelectedFolderID)
    Q_PROPERTY(int SoftRegCodeViewLastSelectedFolderID MEMBER SoftRegCodeViewLastSelectedFolderID)
    Q_PROPERTY(int EmailAccountViewLastSelectedFolderID MEMBER EmailAccountViewLastSelectedFolderID)
    Q_PROPERTY(int FTPAccountViewLastSelectedFolderID MEMBER FTPAccountViewLastSelectedFolderID)
    Q_PROPERTY(int FavoriteURLViewLastSelectedFolderID MEMBER FavoriteURLViewLastSelectedFolderID)
    Q_PROPERTY(int ContactViewVerticalGridRowHeaderWidth MEMBER ContactViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int EventViewVerticalGridRowHeaderWidth MEMBER EventViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int TaskViewVerticalGridRowHeaderWidth MEMBER TaskViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int DiaryViewVerticalGridRowHeaderWidth MEMBER DiaryViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int NoteViewVerticalGridRowHeaderWidth MEMBER NoteViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int StickyNoteViewVerticalGridRowHeaderWidth MEMBER StickyNoteViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int PasswordViewVerticalGridRowHeaderWidth MEMBER PasswordViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int SoftRegCodeViewVerticalGridRowHeaderWidth MEMBER SoftRegCodeViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(
        int EmailAccountViewVerticalGridRowHeaderWidth MEMBER EmailAccountViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int FTPAccountViewVerticalGridRowHeaderWidth MEMBER FTPAccountViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(int FavoriteURLViewVerticalGridRowHeaderWidth MEMBER FavoriteURLViewVerticalGridRowHeaderWidth)
    Q_PROPERTY(FileOptionKinds::TCalendarViewKind CalendarViewKind MEMBER CalendarViewKind)
    Q_PROPERTY(bool DayViewWorkTimeOnly MEMBER DayViewWorkTimeOnly)
    Q_PROPERTY(int DayViewTimeScale MEMBER DayViewTimeScale)
    Q_PROPERTY(bool MonthViewCompressWeekEnd MEMBER MonthViewCompressWeekEnd)
    Q_PROPERTY(bool YearViewAllDayEventsOnly MEMBER YearViewAllDayEventsOnly)
    Q_PROPERTY(bool TimeGridViewWorkTimeOnly MEMBER TimeGridViewWorkTimeOnly)
    Q_PROPERTY(bool ShowCalendarTaskPane MEMBER ShowCalendarTaskPane)
    Q_PROPERTY(
        FileOptionKinds::TCalendarTaskPaneViewKind CalendarTaskPaneViewKind MEMBER CalendarTaskPaneViewKind)
    Q_PROPERTY(bool ShowNoEndTimeTaskInCalendarTaskPane MEMBER ShowNoEndTimeTaskInCalendarTaskPane)
    Q_PROPERTY(bool HideCompletedTaskInCalendarTaskPane MEMBER HideCompletedTaskInCalendarTaskPane)
    Q_PROPERTY(int CalendarTaskGridViewType MEMBER CalendarTaskGridViewType)
    Q_PROPERTY(int CalendarTaskPaneLastSelectedRecordID MEMBER CalendarTaskPaneLastSelectedRecordID)
    Q_PROPERTY(int ShowDaysInToday MEMBER ShowDaysInToday)
    Q_PROPERTY(bool ShowNoEndTimeTaskInTodayTaskView MEMBER ShowNoEndTimeTaskInTodayTaskView)
    Q_PROPERTY(bool HideCompletedTaskInTodayTaskView MEMBER HideCompletedTaskInTodayTaskView)
    Q_PROPERTY(int TodayTaskGridViewType MEMBER TodayTaskGridViewType)
    Q_PROPERTY(QString IM1Title MEMBER IM1Title)
    Q_PROPERTY(QString IM2Title MEMBER IM2Title)
    Q_PROPERTY(QString IM3Title MEMBER IM3Title)
    Q_PROPERTY(QString IM4Title MEMBER IM4Title)
    Q_PROPERTY(QString ContactCustomField1Name MEMBER ContactCustomField1Name)
    Q_PROPERTY(QString ContactCustomField2Name MEMBER ContactCustomField2Name)
    Q_PROPERTY(QString ContactCustomField3Name MEMBER ContactCustomField3Name)
    Q_PROPERTY(QString ContactCustomField4Name MEMBER ContactCustomField4Name)
    Q_PROPERTY(QString ContactCustomField5Name MEMBER ContactCustomField5Name)
    Q_PROPERTY(QString ContactCustomField6Name MEMBER ContactCustomField6Name)
    Q_PROPERTY(int ContactActionsTaskGridViewType MEMBER ContactActionsTaskGridViewType)
    Q_PROPERTY(bool HidePasswordInView MEMBER HidePasswordInView)
    Q_PROPERTY(bool HidePasswordInEdit MEMBER HidePasswordInEdit)
    Q_PROPERTY(FileOptionKinds::TDiaryViewKind DiaryViewKind MEMBER DiaryViewKind)
    Q_PROPERTY(FileOptionKinds::TDiaryDateRangeKind DiaryViewLastSelectedDateRangeKind MEMBER
            DiaryViewLastSelectedDateRangeKind)
    Q_PROPERTY(int DiaryViewLastSelectedYear MEMBER DiaryViewLastSelectedYear)
    Q_PROPERTY(int DiaryViewLastSelectedMonth MEMBER DiaryViewLastSelectedMonth)

public:
    // The defaults, then the XML when it is not empty (what it lacks keeps its default), then the
    // filled-in values. Raises the serializer's error for text it cannot read.
    explicit TGeneralFileOptions(const QString& xml = QString());

    // Writes the values as they stand, filled-in titles and names included. Once these are stored,
    // the next load finds them set and keeps them, even if the program's own titles have changed
    // since. TFileOptions compares this text with the stored one to decide whether there is
    // anything to write.
    QString GetXml();
    // Reads the properties the XML holds; then the instant-messaging titles and the custom field names
    // are filled in when the first of each is empty, and AutoCopyAttachFiles is always on.
    void LoadXml(const QString& xml);

    // Per record class ("TContact", "TEvent", ... "TFavoriteURL"); another class is an assertion failure.
    TInfoFolderSortKind GetFolderSortKind(const QString& recordClassName) const;
    // Changes the object only; the value reaches the file when TFileOptions next saves.
    void SetFolderSortKind(const QString& recordClassName, TInfoFolderSortKind value);
    // Gives NullInteger as long as no folder has been set or loaded for the class, so check for it
    // before looking up a folder.
    int GetViewLastSelectedFolderID(const QString& recordClassName) const;
    void SetViewLastSelectedFolderID(const QString& recordClassName, int value);
    // Gives 0 as long as no width has been set or loaded for the class.
    int GetViewVerticalGridRowHeaderWidth(const QString& recordClassName) const;
    // The width is taken as it is, with no check of its range.
    void SetViewVerticalGridRowHeaderWidth(const QString& recordClassName, int value);

    // The XML carries the kind's number, here 1 for wpkToday. The order of the enumerators is
    // therefore part of the file format: a new kind belongs at the end, because one put in front
    // would change the meaning of numbers already stored. The same holds for the other kinds
    // below.
    TWorkPageKind StartupShowWorkPageKind = wpkToday;
    // Empty until set or loaded; unlike the titles further down, it is not filled in after a load.
    QString StartupShowInfoTypeGUIDString;
    // Code may set this to false and the XML will say so, but the next LoadXml turns it on again.
    bool AutoCopyAttachFiles = true;
    bool AutoCopyAttachFilesBaseOnSize = true;
    // Counted in megabytes, as the name says. This class does not check the number, so code that
    // uses it must cope with whatever the file holds.
    int NotAutoCopyAttachFileWhenGreaterThanMB = 20;
    TViewStyle AttachmentViewStyle = vsIcon;
    // May be empty, which is the default and is left so by a load that brings no path.
    QString AttachFilePath;
    // One sort kind per record class, reached by class name through the table in OptionsOf. A new
    // record class needs a sort kind, a folder ID and a row header width here, a property for each
    // of them, and a row in that table. Without the row the accessors fail their assertion;
    // without the properties the values are not stored.
    TInfoFolderSortKind ContactFolderSortKind = ifskByName;
    TInfoFolderSortKind EventFolderSortKind = ifskByName;
    TInfoFolderSortKind TaskFolderSortKind = ifskByName;
    TInfoFolderSortKind DiaryFolderSortKind = ifskByName;
    TInfoFolderSortKind NoteFolderSortKind = ifskByName;
    TInfoFolderSortKind StickyNoteFolderSortKind = ifskByName;
    TInfoFolderSortKind PasswordFolderSortKind = ifskByName;
    TInfoFolderSortKind SoftRegCodeFolderSortKind = ifskByName;
    TInfoFolderSortKind EmailAccountFolderSortKind = ifskByName;
    TInfoFolderSortKind FTPAccountFolderSortKind = ifskByName;
    TInfoFolderSortKind FavoriteURLFolderSortKind = ifskByName;
    // The folder last selected in each record class's view. The default is NullInteger and not 0,
    // so the two must not be treated alike. Nothing here checks that a stored folder still exists.
    int ContactViewLastSelectedFolderID = NullInteger;
    int EventViewLastSelectedFolderID = NullInteger;
    int TaskViewLastSelectedFolderID = NullInteger;
    int DiaryViewLastSelectedFolderID = NullInteger;
    int NoteViewLastSelectedFolderID = NullInteger;
    int StickyNoteViewLastSelectedFolderID = NullInteger;
    int PasswordViewLastSelectedFolderID = NullInteger;
    int SoftRegCodeViewLastSelectedFolderID = NullInteger;
    int EmailAccountViewLastSelectedFolderID = NullInteger;
    int FTPAccountViewLastSelectedFolderID = NullInteger;
    int FavoriteURLViewLastSelectedFolderID = NullInteger;
    // Each width starts at 0, and this class does not replace that by a usable width, so the code
    // that lays out the grid has to handle 0.
    int ContactViewVerticalGridRowHeaderWidth = 0;
    int EventViewVerticalGridRowHeaderWidth = 0;
    int TaskViewVerticalGridRowHeaderWidth = 0;
    int DiaryViewVerticalGridRowHeaderWidth = 0;
    int NoteViewVerticalGridRowHeaderWidth = 0;
    int StickyNoteViewVerticalGridRowHeaderWidth = 0;
    int PasswordViewVerticalGridRowHeaderWidth = 0;
    int SoftRegCodeViewVerticalGridRowHeaderWidth = 0;
    int EmailAccountViewVerticalGridRowHeaderWidth = 0;
    int FTPAccountViewVerticalGridRowHeaderWidth = 0;
    int FavoriteURLViewVerticalGridRowHeaderWidth = 0;
    // Stored as the number 2, the place of cvkMonth in its enumeration.
    TCalendarViewKind CalendarViewKind = cvkMonth;
    bool DayViewWorkTimeOnly = false;
    // A plain number, not limited here to particular steps.
    int DayViewTimeScale = 30;
    bool MonthViewCompressWeekEnd = true;
    bool YearViewAllDayEventsOnly = false;
    bool TimeGridViewWorkTimeOnly = false;
    bool ShowCalendarTaskPane = true;
    // Stored as the number 2. The kinds for the next 7 and the next 30 days stand apart in the
    // enumeration, so its order is not one of growing ranges.
    TCalendarTaskPaneViewKind CalendarTaskPaneViewKind = ctpvkTasksOfSelectedDays;
    bool ShowNoEndTimeTaskInCalendarTaskPane = true;
    bool HideCompletedTaskInCalendarTaskPane = false;
    // An int because TGridViewType is not among the kinds of FileOptionKinds; gvtTree converts to
    // its number. A loaded number is not checked here against the view types that exist.
    int CalendarTaskGridViewType = gvtTree;
    // The ID of a record, not of a folder, but with the same NullInteger for none.
    int CalendarTaskPaneLastSelectedRecordID = NullInteger;
    // A count of days, 7 unless the file says otherwise; zero and negative numbers are not caught
    // here.
    int ShowDaysInToday = 7;
    // This switch and the next are separate from the task pane's pair above: changing one view's
    // filter leaves the other's alone.
    bool ShowNoEndTimeTaskInTodayTaskView = true;
    bool HideCompletedTaskInTodayTaskView = false;
    int TodayTaskGridViewType = gvtTree;
    // The four titles are filled in as a set. If the XML gives an empty IM1Title and "Work" as
    // IM2Title, all four are replaced and "Work" is lost; if only IM3Title is empty, it stays
    // empty. Empty defaults matter here, since a preset title would keep the filling from ever
    // running.
    QString IM1Title;
    QString IM2Title;
    QString IM3Title;
    QString IM4Title;
    // Filled in like the titles, but decided by this first name alone: the two sets do not affect
    // each other. The names come from the language store's format at the time of the load and are
    // from then on ordinary text of this file.
    QString ContactCustomField1Name;
    QString ContactCustomField2Name;
    QString ContactCustomField3Name;
    QString ContactCustomField4Name;
    QString ContactCustomField5Name;
    QString ContactCustomField6Name;
    // A view type number of its own, so this list can differ from the calendar's and the today
    // page's task lists.
    int ContactActionsTaskGridViewType = gvtTree;
    // Both switches start on, so XML that lacks them leaves passwords hidden.
    bool HidePasswordInView = true;
    bool HidePasswordInEdit = true;
    TDiaryViewKind DiaryViewKind = dvkDateView;
    // Stored as the number 1, since ddrkNone takes 0. It is kept independently of the year and
    // month below; setting one does not touch the others.
    TDiaryDateRangeKind DiaryViewLastSelectedDateRangeKind = ddrkAll;
    // Year and month start at 0, and QDate accepts neither as part of a valid date, so test them
    // before building one.
    int DiaryViewLastSelectedYear = 0;
    int DiaryViewLastSelectedMonth = 0;

private:
    // Defined only in the source file, which is enough for declaring OptionsOf; other files cannot
    // use its fields.
    struct TRecordTypeOptions;
    // Static because it finds which members belong to a class, not their values; const and
    // changing accessors can thus share it.
    static TRecordTypeOptions OptionsOf(const QString& recordClassName);
    // Meant to run after the properties are loaded, since it looks at what they left empty.
    void FillInTitles();
};
