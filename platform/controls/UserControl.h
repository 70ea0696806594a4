#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class ControlExtender;

// The base object of a hosted user control: its window, colours, enabled state and drop mode, and
// the container's extender and ambient properties, reached by member name.
class UserControl : public QWidget {
    Q_OBJECT
public:
    explicit UserControl(QWidget* parent = nullptr);
    ~UserControl() override;

    // Colours are 0x00BBGGRR; a system colour (high bit set) shows the style's own colour.
    quint32 BackColor() const { return backColor_; }
    void SetBackColor(quint32 color);
    quint32 ForeColor() const { return foreColor_; }
    void SetForeColor(quint32 color);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    // 0 none, 1 manual: the control accepts drops and handles them itself.
    qint16 OLEDropMode() const { return oleDropMode_; }
    void SetOLEDropMode(qint16 mode);
    // The control's own window handle, narrowed to 32 bits as hosts keep it.
    qint32 hWnd();
    // Repaints at once.
    void Refresh();
    // The window that holds the control, or none while it has no parent.
    QObject* Parent() const;

    // The object by which the container wraps the control: the host's when it installed one,
    // else the default one, which acts on this widget in pixels.
    QObject* Extender() const;
    void SetExtender(QObject* extender);
    // The name by which the container knows this instance: objectName unless the host set one.
    QString AmbientDisplayName() const;
    void SetAmbientDisplayName(const QString& name) { ambientDisplayName_ = name; }

Q_SIGNALS:
    // Tells the container that a property's value changed.
    void PropertyChanged(const QString& PropertyName);

private:
    void ApplyColor(QPalette::ColorRole role, quint32 color);

    ControlExtender* defaultExtender_;
    QPointer<QObject> hostExtender_;
    std::optional<QString> ambientDisplayName_;
    quint32 backColor_;
    quint32 foreColor_;
    qint16 oleDropMode_ = 0;
};
