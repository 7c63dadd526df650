#pragma once

#include "events/EventIntf.h"
#include "qrDomainBase.h"

// The display and reminder columns that events, tasks and changed occurrences share, read and written
// by name over the row of the domain object that inherits it. The record-level columns (priority,
// attachments, comment) are left to that object.
class TEventInfoColumns : public IWritableEventInfo
{
public:
    int GetLabelID() const override;
    void SetLabelID(int value) override;
    int GetColor() const override;
    void SetColor(int value) override;
    QString GetContent() const override;
    void SetContent(const QString& value) override;
    QString GetPlace() const override;
    void SetPlace(const QString& value) override;
    TDateTime GetStartTime() const override;
    void SetStartTime(TDateTime value) override;
    TDateTime GetEndTime() const override;
    void SetEndTime(TDateTime value) override;
    bool GetWholeDayFlag() const override;
    void SetWholeDayFlag(bool value) override;
    TRemindType GetRemindType() const override;
    void SetRemindType(TRemindType value) override;
    qint64 GetRemindBeforeMinutes() const override;
    void SetRemindBeforeMinutes(qint64 value) override;
    QString GetRemindSoundFile() const override;
    void SetRemindSoundFile(const QString& value) override;
    TDateTime GetRemindSpecialTime() const override;
    void SetRemindSpecialTime(TDateTime value) override;

protected:
    ~TEventInfoColumns() = default;
    // The domain object whose row holds the columns.
    virtual TDomainObject& Row() const = 0;
    // The colour of the label row of the class, or the default colour without a label (or for a key
    // without a row).
    void ApplyLabelColorFrom(const TDomainClass& labelClass);
    // Stores the text without leading and trailing blanks; a text that is then empty stores NULL.
    static void StoreTrimmedText(TField& field, const QString& text);

private:
    // The columns the reminders and the occurrences read again and again.
    mutable TFoundField startTimeField_;
    mutable TFoundField endTimeField_;
    mutable TFoundField remindTypeField_;
};

// The column names the shared operations read and write.
namespace EventColumns
{
inline const QString LabelID = QStringLiteral("C_LabelID");
inline const QString Color = QStringLiteral("C_Color");
inline const QString Content = QStringLiteral("C_Content");
inline const QString Place = QStringLiteral("C_Place");
inline const QString StartTime = QStringLiteral("C_StartTime");
inline const QString EndTime = QStringLiteral("C_EndTime");
inline const QString WholeDayFlag = QStringLiteral("C_WholeDayFlag");
inline const QString AttachmentFlag = QStringLiteral("C_AttachmentFlag");
inline const QString RemindType = QStringLiteral("C_RemindType");
inline const QString RemindBeforeMinutes = QStringLiteral("C_RemindBeforeMinutes");
inline const QString RemindSpecialTime = QStringLiteral("C_RemindSpecialTime");
inline const QString RemindSoundFile = QStringLiteral("C_RemindSoundFile");
} // namespace EventColumns
