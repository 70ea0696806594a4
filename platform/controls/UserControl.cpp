/*
 * Keeps the colours, drop mode and container-side properties of a hosted control on top of a plain
 * widget. The colour setters store the raw value for the getters and hand it to ApplyColor, which
 * turns it into a palette entry. The extender and the display name fall back to a default until
 * the host supplies its own.
 */
#include "UserControl.h"

#include "Extender.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

// The defaults of a new user control: the system's button face and button text colours.
constexpr quint32 kSystemColor = 0x80000000u;
constexpr quint32 kButtonFace = kSystemColor | 0x0Fu;
constexpr quint32 kButtonText = kSystemColor | 0x12u;

QColor FromBgr(quint32 color)
{
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

} // namespace

UserControl::UserControl(QWidget* parent)
    : QWidget(parent), defaultExtender_(new ControlExtender(this)), backColor_(kButtonFace), foreColor_(kButtonText)
{
}

UserControl::~UserControl() = default;

void UserControl::ApplyColor(QPalette::ColorRole role, quint32 color)
{
    QPalette colors = palette();
    // A system colour takes the application palette's entry for the role, whatever its low bits
    // say. Otherwise red is the low byte: 0x000000FF gives QColor(255, 0, 0).
    colors.setColor(role, (color & kSystemColor) ? QApplication::palette().color(role) : FromBgr(color));
    setPalette(colors);
}

void UserControl::SetBackColor(quint32 color)
{
    backColor_ = color;
    setAutoFillBackground(true);
    ApplyColor(QPalette::Window, color);
}

void UserControl::SetForeColor(quint32 color)
{
    foreColor_ = color;
    ApplyColor(QPalette::WindowText, color);
}

void UserControl::SetOLEDropMode(qint16 mode)
{
    oleDropMode_ = mode;
    setAcceptDrops(mode != 0);
}

qint32 UserControl::hWnd()
{
    return qint32(quint32(winId()));
}

void UserControl::Refresh()
{
    repaint();
}

QObject* UserControl::Parent() const
{
    return parentWidget() ? window() : nullptr;
}

QObject* UserControl::Extender() const
{
    // A QPointer reads as null once its object is destroyed, so the default extender then answers
    // again.
    if (hostExtender_)
        return hostExtender_;
    return defaultExtender_;
}

void UserControl::SetExtender(QObject* extender)
{
    hostExtender_ = extender;
}

QString UserControl::AmbientDisplayName() const
{
    return ambientDisplayName_ ? *ambientDisplayName_ : objectName();
}
