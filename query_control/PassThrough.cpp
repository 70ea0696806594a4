/*
 * Forwards the control's standard members to the objects that hold their values. Position, tag,
 * help and drag members go by name to the object returned by Extender(), Name() asks the ambient
 * properties, and colours, Enabled and OLEDropMode go to UserControl. Nothing is cached here, so
 * each read reflects the moment of the call. The setters that go to UserControl raise
 * PropertyChanged last, after the base class has received the new value.
 */
#include "Error.h"
#include "LateBinding.h"
#include "Query.h"

using runtime::CallByName;
using runtime::GetByName;
using runtime::SetByName;

namespace {

// These texts travel with PropertyChanged and are spelled like the Q_PROPERTY names in Query.h;
// keep the two in step when renaming.
const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kEnabled = QStringLiteral("Enabled");
const QString kOLEDropMode = QStringLiteral("OLEDropMode");

} // namespace

QString Query::Name() const { return AmbientDisplayName(); }

QString Query::Tag() const { return GetByName(Extender(), "Tag").toString(); }
void Query::SetTag(const QString& Value) { SetByName(Extender(), "Tag", Value); }

QObject* Query::Parent() const { return UserControl::Parent(); }

// value<QObject*>() gives null when the extender's value holds no object, so callers must be ready
// for null.
QObject* Query::Container() const { return GetByName(Extender(), "Container").value<QObject*>(); }
// QVariant has no constructor for a QObject pointer, hence fromValue().
void Query::SetContainer(QObject* Value) { SetByName(Extender(), "Container", QVariant::fromValue(Value)); }

// QVariant turns a value that cannot be read as a number into 0, here and in the other numeric
// getters.
float Query::Left() const { return GetByName(Extender(), "Left").toFloat(); }
void Query::SetLeft(float Value) { SetByName(Extender(), "Left", Value); }
float Query::Top() const { return GetByName(Extender(), "Top").toFloat(); }
void Query::SetTop(float Value) { SetByName(Extender(), "Top", Value); }
float Query::Width() const { return GetByName(Extender(), "Width").toFloat(); }
void Query::SetWidth(float Value) { SetByName(Extender(), "Width", Value); }
float Query::Height() const { return GetByName(Extender(), "Height").toFloat(); }
void Query::SetHeight(float Value) { SetByName(Extender(), "Height", Value); }

bool Query::Visible() const { return GetByName(Extender(), "Visible").toBool(); }
void Query::SetVisible(bool Value) { SetByName(Extender(), "Visible", Value); }

QString Query::ToolTipText() const { return GetByName(Extender(), "ToolTipText").toString(); }
void Query::SetToolTipText(const QString& Value) { SetByName(Extender(), "ToolTipText", Value); }

qint32 Query::HelpContextID() const { return GetByName(Extender(), "HelpContextID").value<qint32>(); }
void Query::SetHelpContextID(qint32 Value) { SetByName(Extender(), "HelpContextID", Value); }
qint32 Query::WhatsThisHelpID() const { return GetByName(Extender(), "WhatsThisHelpID").value<qint32>(); }
void Query::SetWhatsThisHelpID(qint32 Value) { SetByName(Extender(), "WhatsThisHelpID", Value); }

QPixmap Query::DragIcon() const { return GetByName(Extender(), "DragIcon").value<QPixmap>(); }
void Query::SetDragIcon(const QPixmap& Value) { SetByName(Extender(), "DragIcon", Value); }
qint16 Query::DragMode() const { return GetByName(Extender(), "DragMode").value<qint16>(); }
// fromValue() keeps the value a qint16; the implicit conversion would store an int.
void Query::SetDragMode(qint16 Value) { SetByName(Extender(), "DragMode", QVariant::fromValue(Value)); }

// Without an argument the extender's method is called with none: it picks its own default.
void Query::Drag() { CallByName(Extender(), "Drag"); }
// The argument is passed on unchecked; judging it is left to the extender.
void Query::Drag(const QVariant& Action) { CallByName(Extender(), "Drag", {Action}); }
void Query::SetFocus() { CallByName(Extender(), "SetFocus"); }
void Query::ZOrder() { CallByName(Extender(), "ZOrder"); }
void Query::ZOrder(const QVariant& Position) { CallByName(Extender(), "ZOrder", {Position}); }

qint32 Query::hWndUserControl() { return hWnd(); }

// The base class must be named here and in the members below: an unqualified call would call the
// same method again without end.
void Query::Refresh() { UserControl::Refresh(); }

quint32 Query::BackColor() const { return UserControl::BackColor(); }
void Query::SetBackColor(quint32 Value)
{
    UserControl::SetBackColor(Value);
    // The repaint is requested before the signal, so listeners run after it.
    UserControl::Refresh();
    Q_EMIT PropertyChanged(kBackColor);
}

quint32 Query::ForeColor() const { return UserControl::ForeColor(); }
void Query::SetForeColor(quint32 Value)
{
    UserControl::SetForeColor(Value);
    UserControl::Refresh();
    Q_EMIT PropertyChanged(kForeColor);
}

bool Query::Enabled() const { return UserControl::Enabled(); }
void Query::SetEnabled(bool Value)
{
    UserControl::SetEnabled(Value);
    // Raised even when Value equals the current state, since no comparison is made; the colour
    // setters behave alike.
    Q_EMIT PropertyChanged(kEnabled);
}

qint32 Query::OLEDropMode() const { return UserControl::OLEDropMode(); }
void Query::SetOLEDropMode(qint32 Value)
{
    // Checked first, so a refused value neither reaches the base class nor raises PropertyChanged.
    // It also protects the narrowing below: 65536 cast to qint16 would become 0 and look valid.
    if (Value < 0 || Value > 1)
        throw runtime::Error(runtime::err::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    UserControl::SetOLEDropMode(qint16(Value));
    Q_EMIT PropertyChanged(kOLEDropMode);
}
