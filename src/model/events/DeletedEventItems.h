#pragma once

#include "DateTime.h"

#include <QList>
#include <QString>

// The occurrences of a recurring event that the user deleted one by one, by their scheduled date-times.
// Stored as text, one day number per line. The text is written with a full stop as the decimal separator
// whatever the locale, so a data file reads the same on every machine; a comma as decimal separator, as
// older files may hold, is read as well.
class TDeletedEventItems
{
public:
    TDeletedEventItems() = default;
    explicit TDeletedEventItems(const QString& text);

    // Refills the list from the text (lines split at CR LF or LF); a line that does not read as a
    // number gives 0, which matches no real occurrence. The list is then not modified.
    void SetText(const QString& text);
    // The values joined by CR LF, without a line break after the last; empty for an empty list.
    QString GetText() const;

    // Adds the occurrence unless it is there already.
    void Add(TDateTime occurrence);
    // Within one millisecond; two null dates are the same.
    bool Contains(TDateTime occurrence) const;
    void Clear();
    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsModified() const { return modified_; }

private:
    static TDateTime ReadLine(QStringView line);

    QList<TDateTime> items_;
    bool modified_ = false;
};
