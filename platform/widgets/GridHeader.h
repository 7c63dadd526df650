#pragma once

#include "GridLayout.h"

#include <QHeaderView>
#include <QStringList>
#include <QStyleOptionHeader>

#include <vector>

// The column header of the table views: a sort arrow on every sorted column (several when sorted
// by several), and for a banded view a row of band captions above the column captions, each band
// spanning its columns. A click sorts by the column alone or turns its direction, Shift+click
// adds the column to the sort or turns its direction, Ctrl+click takes it out of the sort.
class TGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    struct TSortColumn {
        int Column;
        TGridSortOrder Order;

        bool operator==(const TSortColumn&) const = default;
    };

    explicit TGridHeader(QWidget* parent = nullptr);

    // Band captions, by band index; the columns name their band (TGridColumn::Band).
    void SetBands(const QStringList& captions, std::vector<int> bandOfColumn);
    bool HasBands() const { return !bands_.isEmpty(); }
    int BandOf(int logicalIndex) const;
    // Gives a column another band, as the user does by dragging it among the other band's columns.
    void SetBandOf(int logicalIndex, int band);
    QString BandCaption(int band) const { return bands_.value(band); }

    const std::vector<TSortColumn>& SortColumns() const { return sort_; }
    void SetSortColumns(std::vector<TSortColumn> columns);
    // The field each column sorts by; an empty name for a column that does not sort and ignores clicks.
    void SetSortFieldNames(QStringList fieldOfColumn) { sortFieldOfColumn_ = std::move(fieldOfColumn); }
    // The sorted columns as fields, in sort order.
    std::vector<TGridSortField> SortFields() const;
    // Sorts by the fields that have a sortable column, in order; the others are dropped.
    void SetSortFields(const std::vector<TGridSortField>& fields);

    // Puts the sorting back as it was before its last change, when the rows could not follow it.
    void RevertSortColumns();

    // Sections drawn by the desktop style (the default), or flat in the palette's button colour.
    bool NativeStyle() const { return nativeStyle_; }
    void SetNativeStyle(bool native);

signals:
    void SortColumnsChanged();

protected:
    QSize sizeHint() const override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnSectionClicked(int logicalIndex);
    void OnSectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    // The rectangle of the whole band the section belongs to, in viewport coordinates.
    QRect BandRect(int logicalIndex, const QRect& sectionRect) const;
    int SortPosition(int column) const;
    void DrawSection(QPainter* painter, const QStyleOptionHeader& option) const;

    QStringList bands_;
    std::vector<int> bandOfColumn_;
    std::vector<TSortColumn> sort_;
    std::vector<TSortColumn> previousSort_;
    QStringList sortFieldOfColumn_;
    Qt::KeyboardModifiers clickModifiers_;
    bool nativeStyle_ = true;
};
