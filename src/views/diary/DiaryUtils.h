#pragma once

#include <QIcon>
#include <QString>

class QComboBox;
enum class TDiaryIconKind : int;

// The twelve icon kinds of diary entries (General ... Love): their names, pictures and how they are
// recognised in imported text.
class TDiaryUtils
{
public:
    // Empties the list and adds the twelve kinds in order, each with its name, its picture and the
    // kind's stored number as item data; the list's signals are held back meanwhile.
    static void FillIconKinds(QComboBox* items);
    // An invalid kind is an assertion failure.
    static QString GetIconKindName(TDiaryIconKind kind);
    // The kind's picture; none for General or an invalid kind.
    static QIcon GetIconKindIcon(TDiaryIconKind kind);
    // The first rule that matches wins: the text equals a kind's current name (letter case ignored) or
    // holds the kind's English word (letter case kept), "Partly" with "Cloudy" before "Cloudy" alone;
    // General when nothing matches.
    static TDiaryIconKind GetIconKindFromText(const QString& text);
};
