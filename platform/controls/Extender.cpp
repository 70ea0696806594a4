/*
 * Carries out the container-side properties of a control directly on its widget, so place, size,
 * visibility and tooltip have no second copy here. Dragging is different: Drag only records the
 * state and emits DragRequested, leaving the work to whoever listens. The overloads without an
 * argument call the ones that take a variant, which check it.
 */
#include "Extender.h"

#include "Error.h"

// Parented to the control, the extender is deleted with it and does not outlive the raw control_
// pointer. The control must not be null.
ControlExtender::ControlExtender(QWidget* control) : QObject(control), control_(control) {}

QObject* ControlExtender::Container() const
{
    return control_->parentWidget();
}

void ControlExtender::SetContainer(QObject* container)
{
    // A null container is accepted and leaves the control without a parent; only a non-null object
    // that is no widget is refused.
    auto* widget = qobject_cast<QWidget*>(container);
    if (container && !widget)
        throw runtime::Error(13, QStringLiteral("Type mismatch"));
    // A widget moved to another parent is hidden by Qt; it keeps its place and visibility here.
    const bool visible = !control_->isHidden();
    const QPoint place = control_->pos();
    control_->setParent(widget);
    control_->move(place);
    control_->setVisible(visible);
}

float ControlExtender::Left() const { return float(control_->x()); }
float ControlExtender::Top() const { return float(control_->y()); }
float ControlExtender::Width() const { return float(control_->width()); }
float ControlExtender::Height() const { return float(control_->height()); }
// Widgets sit on whole pixels, so 10.6 becomes 11 and is read back as 11.
void ControlExtender::SetLeft(float left) { control_->move(qRound(left), control_->y()); }
void ControlExtender::SetTop(float top) { control_->move(control_->x(), qRound(top)); }
void ControlExtender::SetWidth(float width) { control_->resize(qRound(width), control_->height()); }
void ControlExtender::SetHeight(float height) { control_->resize(control_->width(), qRound(height)); }

bool ControlExtender::Visible() const
{
    return !control_->isHidden();
}

void ControlExtender::SetVisible(bool visible)
{
    control_->setVisible(visible);
}

QString ControlExtender::ToolTipText() const
{
    return control_->toolTip();
}

void ControlExtender::SetToolTipText(const QString& text)
{
    control_->setToolTip(text);
}

void ControlExtender::Drag()
{
    Drag(int(vbBeginDrag));
}

void ControlExtender::Drag(const QVariant& Action)
{
    bool ok = false;
    const int action = Action.toInt(&ok);
    if (!ok || action < vbCancel || action > vbEndDrag)
        throw runtime::Error(runtime::err::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    // Set before the signal, so a slot that asks Dragging sees the new state; cancel and end both
    // clear it.
    dragging_ = action == vbBeginDrag;
    Q_EMIT DragRequested(action);
}

void ControlExtender::SetFocus()
{
    control_->setFocus(Qt::OtherFocusReason);
}

void ControlExtender::ZOrder()
{
    ZOrder(int(vbBringToFront));
}

void ControlExtender::ZOrder(const QVariant& Position)
{
    bool ok = false;
    const int position = Position.toInt(&ok);
    if (!ok)
        throw runtime::Error(13, QStringLiteral("Type mismatch"));
    // Any number but 1 raises the control, so 5 acts like 0.
    if (position == vbSendToBack)
        control_->lower();
    else
        control_->raise();
}
