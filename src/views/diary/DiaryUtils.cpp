/*
 * Gives icon kinds their display names and pictures, and finds a kind in free text. Two constant
 * tables drive it: one maps a kind's number to the getter of its name, the other lists the words
 * to search for. Names are asked from the store at each call, so they follow the current language,
 * and a list filled earlier must be filled again when the language changes.
 */
#include "diary/DiaryUtils.h"

#include "Exception.h"
#include "ImagesStore.h"
#include "KoMultiLang.h"
#include "main/ImagesFrm.h"
#include "secrets/Note.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace
{

using TNameGetter = QString (TKoRSStore::*)() const;

// Indexed by the kind's number, so the order here must stay that of the enumeration's values; a
// swapped pair would show one kind under the other's name.
constexpr TNameGetter kNames[kDiaryIconKindCount]
    = {&TKoRSStore::GetDiaryIconKind_General, &TKoRSStore::GetDiaryIconKind_Cloudy,
        &TKoRSStore::GetDiaryIconKind_PartlyCloudy, &TKoRSStore::GetDiaryIconKind_Fine,
        &TKoRSStore::GetDiaryIconKind_Rain, &TKoRSStore::GetDiaryIconKind_Snow,
        &TKoRSStore::GetDiaryIconKind_Happy, &TKoRSStore::GetDiaryIconKind_Sad,
        &TKoRSStore::GetDiaryIconKind_Doubt, &TKoRSStore::GetDiaryIconKind_Sigh,
        &TKoRSStore::GetDiaryIconKind_Idea, &TKoRSStore::GetDiaryIconKind_Love};

// The English words that name a kind inside a text, in the order the rules are tried.
struct TKindWords {
    TDiaryIconKind Kind;
    const char* Word;
    const char* AlsoWord;
};

// "Partly Cloudy" also contains "Cloudy", so the narrower rule stands first. General has no rule
// because it is the fallback.
constexpr TKindWords kWords[] = {
    {TDiaryIconKind::PartlyCloudy, "Cloudy", "Partly"},
    {TDiaryIconKind::Cloudy, "Cloudy", nullptr},
    {TDiaryIconKind::Fine, "Fine", nullptr},
    {TDiaryIconKind::Rain, "Rain", nullptr},
    {TDiaryIconKind::Snow, "Snow", nullptr},
    {TDiaryIconKind::Happy, "Happy", nullptr},
    {TDiaryIconKind::Sad, "Sad", nullptr},
    {TDiaryIconKind::Doubt, "Doubt", nullptr},
    {TDiaryIconKind::Sigh, "Sigh", nullptr},
    {TDiaryIconKind::Idea, "Idea", nullptr},
    {TDiaryIconKind::Love, "Love", nullptr},
};

} // namespace

void TDiaryUtils::FillIconKinds(QComboBox* items)
{
    QR_ASSERT(items != nullptr);
    // clear() and the first addItem() both move the current index; without the blocker a listener
    // would take that for a choice by the user.
    const QSignalBlocker blocker(items);
    items->clear();
    for (int number = 0; number < kDiaryIconKindCount; ++number) {
        const auto kind = static_cast<TDiaryIconKind>(number);
        items->addItem(GetIconKindIcon(kind), GetIconKindName(kind), number);
    }
}

QString TDiaryUtils::GetIconKindName(TDiaryIconKind kind)
{
    // The number indexes kNames below, so a kind out of range must stop here.
    QR_ASSERT(IsValidDiaryIconKind(kind));
    return (TKoRSStore::GetInstance()->*kNames[static_cast<int>(kind)])();
}

QIcon TDiaryUtils::GetIconKindIcon(TDiaryIconKind kind)
{
    const TImagesForm* images = TImagesForm::GetInstance();
    return images ? images->ilSmallMain().GetIcon(TImagesStore::GetDiaryIconImageIndex(kind)) : QIcon();
}

// A text such as "Rain, then Sad" gives Rain, whose rule comes first, whatever the order in the
// text. "so sad" gives General: it is no kind's whole name, and the word search wants "Sad" with
// its capital.
TDiaryIconKind TDiaryUtils::GetIconKindFromText(const QString& text)
{
    for (const TKindWords& rule : kWords) {
        if (text.compare(GetIconKindName(rule.Kind), Qt::CaseInsensitive) == 0)
            return rule.Kind;
        if (text.contains(QLatin1String(rule.Word))
            && (rule.AlsoWord == nullptr || text.contains(QLatin1String(rule.AlsoWord))))
            return rule.Kind;
    }
    return TDiaryIconKind::General;
}
