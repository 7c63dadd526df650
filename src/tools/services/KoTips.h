#pragma once

#include <QString>
#include <QStringList>

// The tips of the selected language: the values of the section [Tips] of its tip file, in file order
// (the keys are ignored). No file or no section gives no tips.
class TKoTips
{
public:
    static QStringList LoadTips();
    static QStringList LoadTipsFrom(const QString& fileName);
};
