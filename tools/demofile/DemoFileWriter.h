#pragma once

#include "DateTime.h"
#include "DemoDescription.h"

#include <QHash>
#include <QList>

#include <utility>

class TEvent;
class TInfoClass;
class TInfoObject;

// Saves the sample records of a description into the open data file through the record classes, in
// the description's order, so that groups, categories and parent tasks come before what names them.
//
// Sections: [Group] and [Category] with Type (a record type, e.g. Contact), Name and, for a group,
// Parent (a group of that type named before). Every other section is a record type named after its
// class without the leading "T" (Contact, Event, Task, Note, Diary, StickyNote, Password, SoftRegCode,
// EmailAccount, FTPAccount, FavoriteURL); its keys are the record's stored fields without "C_", plus
// Groups and Categories (comma-separated names), Parent (the name of a record of the same type named
// before) and, for events, Repeat (daily, weekly, monthly, yearly; without end) and Days (the weekdays
// of a weekly repeat, else the start's). A date given as lunar puts a contact's birthday or anniversary
// into the lunar calendar, makes the repeat of the event it starts count in it, and elsewhere only names
// the day.
class TDemoFileWriter
{
public:
    // Raises EDemoDescriptionError naming the line of the first value or record it cannot store; the records
    // saved before it stay.
    void Write(const QList<TDemoSection>& sections);

private:
    void AddGroup(const TDemoSection& section);
    void AddCategory(const TDemoSection& section);
    void AddRecord(const TDemoSection& section, const TInfoClass& infoClass);
    // Stores one field of the row; a lunar start is left to the event's repeat.
    void SetColumn(TInfoObject& record, const TDemoField& field, bool& lunarStart);
    void SetRepeat(TEvent& event, const TDemoSection& section, bool lunarStart);

    static const TDemoField& Required(const TDemoSection& section, const QString& key);
    // The record type's ID and the name of a [Group] or [Category] section.
    static std::pair<int, QString> TypeAndName(const TDemoSection& section);
    static const TInfoClass& RecordType(const QString& name, int line);
    static int LunarCalendarID();
    // The ID a name was saved under for the record type, in one of the maps below.
    static int Lookup(const QHash<QString, int>& saved, int infoTypeID, const QString& name,
        const TDemoField& field, const QString& what);
    static QString Key(int infoTypeID, const QString& name);

    QHash<QString, int> groups_;
    QHash<QString, int> categories_;
    QHash<QString, int> records_;
};
