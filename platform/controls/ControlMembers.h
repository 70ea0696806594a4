/*
 * Adds one set of place, size, visibility, focus and tooltip members to the Qt widget class given
 * as Base. Nothing is stored here: the members read and change the widget's own state.
 */
#pragma once

#include <QString>
#include <QWidget>

// The members that a container gives every hosted control, in pixels.
template <typename Base>
class ControlMembers : public Base {
public:
    using Base::Base;

    bool Enabled() const { return this->isEnabled(); }
    void SetEnabled(bool enabled) { this->setEnabled(enabled); }
    // Asks whether the control itself is hidden; isVisible would also be false when only its
    // parent is hidden.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }
    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetWidth(int width) { this->resize(width, this->height()); }
    void SetHeight(int height) { this->resize(this->width(), height); }
    // A negative width or height keeps that size.
    void Move(int left, int top, int width = -1, int height = -1)
    {
        // Place and size change in one step: Move(10, 20, 100) on an 80 by 25 control makes it 100
        // by 25.
        this->setGeometry(left, top, width < 0 ? this->width() : width, height < 0 ? this->height() : height);
    }
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }
    QString ToolTipText() const { return this->toolTip(); }
    void SetToolTipText(const QString& text) { this->setToolTip(text); }
};
