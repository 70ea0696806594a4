#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

// The default extender of a hosted control: the properties that belong to its place in the
// container, acting on the widget itself, in pixels.
class ControlExtender : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QObject* Container READ Container WRITE SetContainer)
    Q_PROPERTY(float Left READ Left WRITE SetLeft)
    Q_PROPERTY(float Top READ Top WRITE SetTop)
    Q_PROPERTY(float Width READ Width WRITE SetWidth)
    Q_PROPERTY(float Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE SetToolTipText)
    Q_PROPERTY(qint32 HelpContextID READ HelpContextID WRITE SetHelpContextID)
    Q_PROPERTY(qint32 WhatsThisHelpID READ WhatsThisHelpID WRITE SetWhatsThisHelpID)
    Q_PROPERTY(QPixmap DragIcon READ DragIcon WRITE SetDragIcon)
    Q_PROPERTY(qint16 DragMode READ DragMode WRITE SetDragMode)
public:
    // What Drag asks for: cancel, begin or end a drag.
    enum DragAction { vbCancel = 0, vbBeginDrag = 1, vbEndDrag = 2 };
    // Where ZOrder puts the control among its siblings.
    enum ZOrderPosition { vbBringToFront = 0, vbSendToBack = 1 };

    explicit ControlExtender(QWidget* control);

    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    QObject* Container() const;
    // Raises 13 for an object that cannot hold a widget.
    void SetContainer(QObject* container);
    float Left() const;
    void SetLeft(float left);
    float Top() const;
    void SetTop(float top);
    float Width() const;
    void SetWidth(float width);
    float Height() const;
    void SetHeight(float height);
    bool Visible() const;
    void SetVisible(bool visible);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    qint32 HelpContextID() const { return helpContextId_; }
    void SetHelpContextID(qint32 id) { helpContextId_ = id; }
    qint32 WhatsThisHelpID() const { return whatsThisHelpId_; }
    void SetWhatsThisHelpID(qint32 id) { whatsThisHelpId_ = id; }
    QPixmap DragIcon() const { return dragIcon_; }
    void SetDragIcon(const QPixmap& icon) { dragIcon_ = icon; }
    qint16 DragMode() const { return dragMode_; }
    void SetDragMode(qint16 mode) { dragMode_ = mode; }
    bool Dragging() const { return dragging_; }

    // Without an argument Drag begins a drag and ZOrder brings the control to the front.
    Q_INVOKABLE void Drag();
    Q_INVOKABLE void Drag(const QVariant& Action);
    Q_INVOKABLE void SetFocus();
    Q_INVOKABLE void ZOrder();
    Q_INVOKABLE void ZOrder(const QVariant& Position);

Q_SIGNALS:
    // A drag began (vbBeginDrag), ended (vbEndDrag) or was cancelled (vbCancel); the container
    // carries it out.
    void DragRequested(int action);

private:
    QWidget* control_;
    QString tag_;
    qint32 helpContextId_ = 0;
    qint32 whatsThisHelpId_ = 0;
    QPixmap dragIcon_;
    qint16 dragMode_ = 0;
    bool dragging_ = false;
};
