/*
 * Answers surname questions from a hash built once in the constructor out of the static GBK
 * surname table. The hash keeps table positions, so the initials are fetched from the table row
 * only when asked for.
 */
#include "contacts/ChineseSurnameManager.h"

#include "contacts/IMCodeTables.h"

#include <QStringDecoder>

TChineseSurnameManager::TChineseSurnameManager()
{
    QStringDecoder decoder("GBK");
    FSurnames.reserve(IMCodeTables::SurnameCount);
    // Positions start at 1 because FSurnames.value() gives 0 for a missing key, which
    // GetSurnameAbbrs takes as "not a surname".
    for (int i = 0; i < IMCodeTables::SurnameCount; ++i)
        FSurnames.insert(decoder.decode(QByteArray(IMCodeTables::Surnames[i].Gbk)), i + 1);
}

QUuid TChineseSurnameManager::ClassGUID()
{
    return QUuid(QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}"));
}

QUuid TChineseSurnameManager::GetGUID() const
{
    return ClassGUID();
}

int TChineseSurnameManager::GetMaxSurnameLength() const
{
    return 2;
}

bool TChineseSurnameManager::IsSurname(const QString& text) const
{
    return FSurnames.contains(text);
}

QStringList TChineseSurnameManager::GetSurnameAbbrs(const QString& surname) const
{
    const int position = FSurnames.value(surname);
    if (position == 0)
        return {};
    // An entry "s;x;" gives S and X, the empty part being dropped.
    return QString::fromLatin1(IMCodeTables::Surnames[position - 1].Initials)
        .toUpper()
        .split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
