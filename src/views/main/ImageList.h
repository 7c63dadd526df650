#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

#include <span>
#include <vector>

// A numbered list of pictures of one size, looked up by name in the icon theme. A name the theme
// does not have, or none at all, gets a drawn stand-in, so every number in the list has a picture.
class TImageList
{
public:
    // iconNames: one entry per picture; nullptr or a missing name is drawn.
    TImageList(QSize size, std::span<const char* const> iconNames);

    int GetCount() const { return int(icons_.size()); }
    QSize GetSize() const { return size_; }

    // The picture at index; a null icon for -1 (no picture) or any index outside the list.
    QIcon GetIcon(int index) const;
    // The picture at index that shows the one at selectedIndex while its item is selected, for tree
    // nodes whose selected picture differs (a folder that opens).
    QIcon GetIcon(int index, int selectedIndex) const;
    // The picture drawn at the list's size; a null pixmap where GetIcon gives a null icon.
    QPixmap GetPixmap(int index) const;

private:
    QIcon DrawStandIn(int index) const;

    QSize size_;
    std::vector<QIcon> icons_;
};
