/*
 * Converts the numeric alignment and back style codes to QLabel's settings and back, reading the
 * widget each time. A new label is left-aligned and opaque.
 */
#include "LabelW.h"

LabelW::LabelW(QWidget* parent) : ControlMembers<QLabel>(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAutoFillBackground(true);
}

int LabelW::Alignment() const
{
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return 2;
    return (horizontal & Qt::AlignRight) ? 1 : 0;
}

void LabelW::SetAlignment(int alignment)
{
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // Codes other than 1 and 2 count as 0, left, which also keeps the index inside the table.
    setAlignment(horizontal[alignment == 1 || alignment == 2 ? alignment : 0] | Qt::AlignVCenter);
}

int LabelW::BackStyle() const
{
    return autoFillBackground() ? 1 : 0;
}

void LabelW::SetBackStyle(int style)
{
    setAutoFillBackground(style != 0);
}
