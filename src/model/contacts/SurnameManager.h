#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

// Knows which leading or trailing characters of a name form a surname, and how its initials read.
class TSurnameManager
{
public:
    virtual ~TSurnameManager() = default;
    virtual QUuid GetGUID() const = 0;
    // The longest surname, in characters.
    virtual int GetMaxSurnameLength() const = 0;
    virtual bool IsSurname(const QString& text) const = 0;
    // The surname's upper-case initials readings; empty when the text is no surname.
    virtual QStringList GetSurnameAbbrs(const QString& surname) const = 0;
};
