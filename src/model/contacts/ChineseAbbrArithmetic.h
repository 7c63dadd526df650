#pragma once

#include "contacts/AbbrArithmetic.h"

// Upper-case pinyin initials of Chinese text; ASCII letters and digits stay as they are.
class TChineseAbbrArithmetic : public TAbbrArithmetic
{
public:
    static QUuid ClassGUID();
    QUuid GetGUID() const override;
    QString GetAbbr(const QString& text) const override;
};
