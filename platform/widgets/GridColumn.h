#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

// One column of a grid as designed: what it shows and what the user may do with it. The same set
// of columns serves the table, banded, card and tree views; the header keeps the user's widths,
// order and visibility while the grid lives.
struct TGridColumn {
    // The item's component name: the view's name followed by a suffix that identifies the column
    // across the table, card and tree views.
    QString Name;
    QString FieldName;
    QString Caption;
    // Used where the column is listed by name and its caption is empty.
    QString AlternateCaption;
    int Width = 100;
    bool Visible = true;
    // Hidden from customising: the user can neither show nor move it.
    bool Hidden = false;
    bool Sortable = true;
    bool Editable = false;
    bool Sizable = true;
    // A Boolean field shown and toggled as a check box.
    bool CheckBox = false;
    bool AvailableInCardView = true;
    bool AvailableInTreeList = true;
    bool IsCaptionRowInCardView = false;
    // Index into the grid's bands; -1 outside bands.
    int Band = -1;
    // Text of a value; an empty function shows the value as it is.
    std::function<QString(const QVariant&)> DisplayText;
    std::function<QIcon(const QVariant&)> Decoration;
    std::function<QString(const QVariant&)> ToolTip;

    // The caption, or the alternate caption when the caption is empty.
    QString ListCaption() const { return Caption.isEmpty() ? AlternateCaption : Caption; }
};

using TGridColumns = std::vector<TGridColumn>;

// The text a column shows for a value.
QString ColumnText(const TGridColumn& column, const QVariant& value);
