#pragma once

#include <QIcon>
#include <QString>

class QComboBox;

// The twelve icon kinds of diary entries (0 none, 1 cloudy ... 11 love): their names, pictures and how
// they are recognised in imported text.
class TDiaryUtils
{
public:
    static constexpr int IconKindCount = 12;

    // Empties the list and adds the twelve kinds in order, each with its name, its picture and the
    // kind as item data; the list's signals are held back meanwhile.
    static void FillIconKinds(QComboBox* items);
    // A kind outside 0 to 11 is an assertion failure.
    static QString GetIconKindName(int kind);
    // The kind's picture; none for kind 0 or a kind outside 0 to 11.
    static QIcon GetIconKindIcon(int kind);
    // The first rule that matches wins: the text equals a kind's current name (letter case ignored) or
    // holds the kind's English word (letter case kept), "Partly" with "Cloudy" before "Cloudy" alone;
    // 0 when nothing matches.
    static int GetIconKindFromText(const QString& text);
};
