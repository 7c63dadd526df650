#pragma once

#include <QString>
#include <QUuid>

// Turns a name into its initials; a language chooses one by its GUID.
class TAbbrArithmetic
{
public:
    virtual ~TAbbrArithmetic() = default;
    virtual QUuid GetGUID() const = 0;
    virtual QString GetAbbr(const QString& text) const = 0;
};
