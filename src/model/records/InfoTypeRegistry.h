#pragma once

#include <QList>
#include <QString>
#include <QUuid>

class TInfoClass;

// The record classes by their information-type GUID, filled as the record modules start.
class TInfoTypeRegistry
{
public:
    static constexpr int kInfoTypeCount = 11;

    // Puts the class under its GUID; a second class of the same GUID replaces the first.
    static void RegisterInfoClass(const TInfoClass& infoClass);
    // The class registered for the GUID; nullptr when none is.
    static const TInfoClass* GetInfoClass(const QUuid& guid);
    // The same by a key GUIDKey made, for callers that ask often and keep the key.
    static const TInfoClass* GetInfoClassOfKey(const QString& key);
    // Rises with every registration: a caller that keeps a class it looked up asks again only when
    // this changed.
    static int Revision();
    // The registered classes in the order they were first registered; anything but the eleven
    // record types registered is an assertion failure.
    static QList<const TInfoClass*> GetInfoClasses();
    // The registry's key of a GUID: in braces, hexadecimal digits in upper case.
    static QString GUIDKey(const QUuid& guid);
};
