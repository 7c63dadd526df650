#pragma once

#include "records/RichContentInfo.h"

// A note: a title and rich content.
class TNote : public TRichContentInfo
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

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
    int GetIconKind() const;
    void SetIconKind(int value);

protected:
    void InitNewRecord() override;
    void Initialize() override;

private:
    void DateChanged();
};

// The icon kinds 0 (none) to 11 (love).
bool IsValidDiaryIconKind(int kind);

// Registers the note and diary classes and their mappers.
void RegisterNoteAndDiaryClasses();
