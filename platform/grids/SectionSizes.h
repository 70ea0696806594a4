#pragma once

class QHeaderView;

// Row heights and column widths of the grids, in twips, kept by the view's headers (shown or not).
namespace grids {

// 0 hides the section; a negative size gives the header's default one.
void SetSectionTwips(QHeaderView* header, int section, int twips);
// A hidden section measures 0.
int SectionTwips(const QHeaderView* header, int section);

} // namespace grids
