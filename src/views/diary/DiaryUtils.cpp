#include "diary/DiaryUtils.h"

#include "Exception.h"
#include "ImagesStore.h"
#include "KoMultiLang.h"
#include "main/ImagesFrm.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace
{

using TNameGetter = QString (TKoRSStore::*)() const;

constexpr TNameGetter kNames[TDiaryUtils::IconKindCount]
    = {&TKoRSStore::GetDiaryIconKind_General, &TKoRSStore::GetDiaryIconKind_Cloudy,
        &TKoRSStore::GetDiaryIconKind_PartlyCloudy, &TKoRSStore::GetDiaryIconKind_Fine,
        &TKoRSStore::GetDiaryIconKind_Rain, &TKoRSStore::GetDiaryIconKind_Snow,
        &TKoRSStore::GetDiaryIconKind_Happy, &TKoRSStore::GetDiaryIconKind_Sad,
        &TKoRSStore::GetDiaryIconKind_Doubt, &TKoRSStore::GetDiaryIconKind_Sigh,
        &TKoRSStore::GetDiaryIconKind_Idea, &TKoRSStore::GetDiaryIconKind_Love};

// The English words that name a kind inside a text, in the order the rules are tried.
struct TKindWords {
    int Kind;
    const char* Word;
    const char* AlsoWord;
};

constexpr TKindWords kWords[] = {
    {2, "Cloudy", "Partly"},
    {1, "Cloudy", nullptr},
    {3, "Fine", nullptr},
    {4, "Rain", nullptr},
    {5, "Snow", nullptr},
    {6, "Happy", nullptr},
    {7, "Sad", nullptr},
    {8, "Doubt", nullptr},
    {9, "Sigh", nullptr},
    {10, "Idea", nullptr},
    {11, "Love", nullptr},
};

} // namespace

void TDiaryUtils::FillIconKinds(QComboBox* items)
{
    QR_ASSERT(items != nullptr);
    const QSignalBlocker blocker(items);
    items->clear();
    for (int kind = 0; kind < IconKindCount; ++kind)
        items->addItem(GetIconKindIcon(kind), GetIconKindName(kind), kind);
}

QString TDiaryUtils::GetIconKindName(int kind)
{
    QR_ASSERT(kind >= 0 && kind < IconKindCount);
    return (TKoRSStore::GetInstance()->*kNames[kind])();
}

QIcon TDiaryUtils::GetIconKindIcon(int kind)
{
    const TImagesForm* images = TImagesForm::GetInstance();
    return images ? images->ilSmallMain().GetIcon(TImagesStore::GetDiaryIconImageIndex(kind)) : QIcon();
}

int TDiaryUtils::GetIconKindFromText(const QString& text)
{
    for (const TKindWords& rule : kWords) {
        if (text.compare(GetIconKindName(rule.Kind), Qt::CaseInsensitive) == 0)
            return rule.Kind;
        if (text.contains(QLatin1String(rule.Word))
            && (rule.AlsoWord == nullptr || text.contains(QLatin1String(rule.AlsoWord))))
            return rule.Kind;
    }
    return 0;
}
