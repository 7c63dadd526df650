#pragma once

#include "records/RichContentInfo.h"

// A note: a title and rich content.
class TNote : public TRichContentInfo
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

// A diary entry's mood or weather icon, as C_IconKind stores it.
enum class TDiaryIconKind : int {
    General = 0,
    Cloudy = 1,
    PartlyCloudy = 2,
    Fine = 3,
    Rain = 4,
    Snow = 5,
    Happy = 6,
    Sad = 7,
    Doubt = 8,
    Sigh = 9,
    Idea = 10,
    Love = 11,
};
inline constexpr int kDiaryIconKindCount = 12;

// A diary entry: rich content that belongs to one day, with a mood or weather icon.
class TDiary : public TRichContentInfo
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    // The day, without a time part.
    TDateTime GetDate() const;
    // Stores the date part only; year and month follow.
    void SetDate(TDateTime value);
    // The null integer for NULL.
    int GetYear() const;
    int GetMonth() const;
    // Year and month follow the date by themselves; these set them where field-change handlers are held
    // off, as while an editor presets a new entry.
    void SetYear(int value);
    void SetMonth(int value);
    TDiaryIconKind GetIconKind() const;
    void SetIconKind(TDiaryIconKind value);

protected:
    void InitNewRecord() override;
    void Initialize() override;

private:
    void DateChanged();
};

// False for a number read from a column that names no kind.
bool IsValidDiaryIconKind(TDiaryIconKind kind);

// Registers the note and diary classes and their mappers.
void RegisterNoteAndDiaryClasses();
