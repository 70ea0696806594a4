/*
 * Converts between twips and the pixels of a header, treating a hidden section and a size of 0 as
 * the same thing.
 */
#include "SectionSizes.h"

#include "Twips.h"

#include <QHeaderView>

namespace grids {

void SetSectionTwips(QHeaderView* header, int section, int twipsSize)
{
    const int pixels = twips::ToPixelsOrDefault(twipsSize, header->defaultSectionSize());
    // Showing comes first, since resizing a hidden section does not show it.
    header->setSectionHidden(section, pixels == 0);
    if (pixels > 0)
        header->resizeSection(section, pixels);
}

int SectionTwips(const QHeaderView* header, int section)
{
    return header->isSectionHidden(section) ? 0 : twips::FromPixels(header->sectionSize(section));
}

} // namespace grids
