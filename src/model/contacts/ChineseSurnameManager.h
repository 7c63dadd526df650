/*
 * Declares the Chinese surname lookup, whose constructor fills a hash that the const queries then
 * read without changing it.
 */
#pragma once

#include "contacts/SurnameManager.h"

#include <QHash>

class TChineseSurnameManager : public TSurnameManager
{
public:
    TChineseSurnameManager();
    static QUuid ClassGUID();
    QUuid GetGUID() const override;
    int GetMaxSurnameLength() const override;
    bool IsSurname(const QString& text) const override;
    QStringList GetSurnameAbbrs(const QString& surname) const override;

private:
    // Surname to its 1-based position in the surname table.
    QHash<QString, int> FSurnames;
};
