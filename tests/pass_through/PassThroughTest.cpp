/*
 * Checks the members that the query control passes on to its host or to its own widget, such as
 * extender members, font, colours, name, drop mode and window handle. The tests start from a
 * control in a window already on screen and call it directly or by name through late binding. A
 * recording extender logs the calls it gets, and an event log notes paints and change reports in
 * the order they happen. Where a test sets no extender, the control's default one does the work.
 */
#include "Error.h"
#include "Extender.h"
#include "LateBinding.h"
#include "Query.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using runtime::CallByName;
using runtime::GetByName;
using runtime::SetByName;

namespace {

// A host's extender that records how its methods were called.
class RecordingExtender : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
public:
    QStringList calls;

    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    // Two overloads, so that a call without an argument stays distinct from one with 0: the first
    // logs Drag(), the second Drag(0).
    Q_INVOKABLE void Drag() { calls << QStringLiteral("Drag()"); }
    Q_INVOKABLE void Drag(const QVariant& Action) { calls << QStringLiteral("Drag(%1)").arg(Action.toInt()); }
    Q_INVOKABLE void ZOrder() { calls << QStringLiteral("ZOrder()"); }
    Q_INVOKABLE void ZOrder(const QVariant& Position) { calls << QStringLiteral("ZOrder(%1)").arg(Position.toInt()); }
    Q_INVOKABLE void SetFocus() { calls << QStringLiteral("SetFocus()"); }

private:
    QString tag_;
};

// Records paints of the control and its change reports, in the order they happen.
class EventLog : public QObject {
public:
    explicit EventLog(Query& control) : control_(control)
    {
        control.installEventFilter(this);
        QObject::connect(&control, &UserControl::PropertyChanged, this,
                         [this](const QString& name) { entries << QStringLiteral("report ") + name; });
    }
    QStringList entries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &control_ && event->type() == QEvent::Paint)
            entries << QStringLiteral("paint");
        // False lets the event travel on, so the control still paints while it is being watched.
        return false;
    }

private:
    Query& control_;
};

class PassThroughTest : public ::testing::Test {
protected:
    PassThroughTest()
    {
        // The window is the parent and deletes the control, so the fixture holds a plain pointer
        // and never deletes it.
        control = new Query(&window);
        control->setObjectName(QStringLiteral("Query1"));
        control->setGeometry(10, 20, 400, 60);
        window.resize(600, 300);
        window.show();
        // Repaints are synchronous only once the window is on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    Query* control;
};

TEST_F(PassThroughTest, DragAndZOrderPassTheirArgumentOnlyWhenGiven)
{
    RecordingExtender extender;
    control->SetExtender(&extender);

    control->Drag();
    control->Drag(1);
    control->ZOrder();
    control->ZOrder(0);
    // Late-bound calls must reach the same overloads: no argument list gives Drag(), and {1} below
    // gives ZOrder(1).
    CallByName(control, "Drag");
    CallByName(control, "ZOrder", {1});
    CallByName(control, "SetFocus");

    EXPECT_EQ(extender.calls, (QStringList{QStringLiteral("Drag()"), QStringLiteral("Drag(1)"), QStringLiteral("ZOrder()"),
                                           QStringLiteral("ZOrder(0)"), QStringLiteral("Drag()"), QStringLiteral("ZOrder(1)"),
                                           QStringLiteral("SetFocus()")}));
}

TEST_F(PassThroughTest, AMemberTheExtenderLacksRaisesAndReportsNothing)
{
    RecordingExtender extender;
    control->SetExtender(&extender);
    EventLog log(*control);

    SetByName(control, "Tag", QStringLiteral("host"));
    EXPECT_EQ(extender.Tag(), QStringLiteral("host"));
    try {
        // RecordingExtender has no Left property, so the write has to raise. FAIL returns from the
        // test and does not throw, so the catch below cannot swallow it.
        control->SetLeft(5);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.Number(), 438);
    }
    // Covers both writes above: neither the Tag that succeeded nor the Left that failed may cause
    // a paint or a report.
    EXPECT_TRUE(log.entries.isEmpty());
}

TEST_F(PassThroughTest, OLEDropModeTakesOnlyZeroAndOne)
{
    EventLog log(*control);
    for (const qint32 refused : {2, -1}) {
        try {
            SetByName(control, "OLEDropMode", refused);
            ADD_FAILURE() << refused << " accepted";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.Number(), 380);
        }
        EXPECT_EQ(control->OLEDropMode(), 0);
    }
    EXPECT_TRUE(log.entries.isEmpty());

    // 1 comes first because the value is 0 at this point; in this order each write is a real
    // change, and two reports are expected.
    for (const qint32 accepted : {1, 0}) {
        SetByName(control, "OLEDropMode", accepted);
        EXPECT_EQ(GetByName(control, "OLEDropMode").toInt(), accepted);
        EXPECT_EQ(control->acceptDrops(), accepted == 1);
    }
    EXPECT_EQ(log.entries, (QStringList{QStringLiteral("report OLEDropMode"), QStringLiteral("report OLEDropMode")}));
}

TEST_F(PassThroughTest, FontIsTheVeryReferenceWrittenAndIsNotApplied)
{
    EXPECT_EQ(control->Font(), nullptr);
    const QFont before = control->font();
    auto font = std::make_shared<QFont>(QStringLiteral("Noto Sans CJK SC"), 30);
    SetByName(control, "Font", QVariant::fromValue(font));
    // Compares addresses: an equal copy of the QFont would not do.
    EXPECT_EQ(GetByName(control, "Font").value<std::shared_ptr<QFont>>().get(), font.get());
    EXPECT_EQ(control->font(), before);
}

// The write painted the control at once, and only then reported the change, once.
void ExpectPaintThenReport(const QStringList& entries, const QString& name)
{
    // ASSERT leaves only this helper, and the calling test goes on. It is needed because first()
    // and last() must not be called on an empty list.
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first(), QStringLiteral("paint"));
    EXPECT_EQ(entries.last(), QStringLiteral("report ") + name);
    EXPECT_EQ(entries.count(QStringLiteral("report ") + name), 1);
}

TEST_F(PassThroughTest, ColoursRepaintBeforeTheyReportEnabledOnlyReports)
{
    EventLog log(*control);
    // Red sits in the low byte: 0x000000FF becomes QColor(255, 0, 0), and 0x00FF0000 further down
    // becomes pure blue.
    control->SetBackColor(0x000000FFu);
    ExpectPaintThenReport(log.entries, QStringLiteral("BackColor"));
    EXPECT_EQ(control->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(control->BackColor(), 0x000000FFu);

    log.entries.clear();
    SetByName(control, "ForeColor", QVariant::fromValue(quint32(0x00FF0000u)));
    ExpectPaintThenReport(log.entries, QStringLiteral("ForeColor"));
    EXPECT_EQ(control->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // A system colour keeps the style's own colour and reads back as written.
    control->SetForeColor(0x80000012u);
    EXPECT_EQ(control->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(control->ForeColor(), 0x80000012u);

    log.entries.clear();
    SetByName(control, "Enabled", false);
    // The whole list is compared, so a paint delivered before the setter returns would fail here.
    EXPECT_EQ(log.entries, QStringList{QStringLiteral("report Enabled")});
    EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(GetByName(control, "Enabled").toBool());
}

TEST_F(PassThroughTest, NameIsTheContainersCurrentDisplayName)
{
    EXPECT_EQ(GetByName(control, "Name").toString(), QStringLiteral("Query1"));
    // The object name is read at each call until an ambient display name is set, which then takes
    // precedence.
    control->setObjectName(QStringLiteral("Query2"));
    EXPECT_EQ(control->Name(), QStringLiteral("Query2"));
    control->SetAmbientDisplayName(QStringLiteral("Filter"));
    EXPECT_EQ(control->Name(), QStringLiteral("Filter"));
}

TEST_F(PassThroughTest, TheDefaultExtenderActsOnTheWidgetInPixels)
{
    EXPECT_EQ(control->Left(), 10.0f);
    EXPECT_EQ(control->Top(), 20.0f);
    control->SetWidth(350);
    control->SetHeight(62);
    EXPECT_EQ(control->size(), QSize(350, 62));
    SetByName(control, "Left", 30.0f);
    EXPECT_EQ(control->x(), 30);

    control->SetVisible(false);
    EXPECT_TRUE(control->isHidden());
    control->SetVisible(true);
    EXPECT_TRUE(control->Visible());

    control->SetToolTipText(QStringLiteral("查询 Query"));
    EXPECT_EQ(control->toolTip(), QStringLiteral("查询 Query"));
    control->SetTag(QStringLiteral("t"));
    control->SetHelpContextID(7);
    control->SetWhatsThisHelpID(8);
    control->SetDragMode(1);
    EXPECT_EQ(control->Tag(), QStringLiteral("t"));
    EXPECT_EQ(control->HelpContextID(), 7);
    EXPECT_EQ(control->WhatsThisHelpID(), 8);
    EXPECT_EQ(control->DragMode(), 1);

    EXPECT_EQ(control->Parent(), &window);
    EXPECT_EQ(control->Container(), &window);
    // Lives on the stack, and a QWidget deletes its children, so the control has to move back to
    // the window before this goes out of scope.
    QWidget frame(&window);
    frame.show();
    control->SetContainer(&frame);
    EXPECT_EQ(control->parentWidget(), &frame);
    EXPECT_EQ(control->Parent(), &window);
    // Qt's setParent hides a widget and moves it to (0, 0), so the visible state and the x of 30
    // have to be restored after the move.
    EXPECT_TRUE(control->isVisible());
    EXPECT_EQ(control->x(), 30);
    control->SetContainer(&window);
}

TEST_F(PassThroughTest, TheDefaultExtenderStacksFocusesAndDrags)
{
    // Created after the control, so it starts as the last child; only a real raise puts the
    // control at the end of the list.
    QWidget sibling(&window);
    sibling.show();
    control->ZOrder();
    EXPECT_EQ(window.children().last(), control);
    control->ZOrder(1);
    EXPECT_NE(window.children().last(), control);

    auto* extender = qobject_cast<ControlExtender*>(control->Extender());
    ASSERT_NE(extender, nullptr);
    QList<int> actions;
    QObject::connect(extender, &ControlExtender::DragRequested, [&](int action) { actions << action; });
    // No argument counts as action 1, which starts a drag; 2 ends it, and 5 below is refused with
    // an error.
    control->Drag();
    EXPECT_TRUE(extender->Dragging());
    control->Drag(2);
    EXPECT_FALSE(extender->Dragging());
    EXPECT_EQ(actions, (QList<int>{1, 2}));
    EXPECT_THROW(control->Drag(5), runtime::Error);

    // A widget has keyboard focus only in the active window, so the window is activated first.
    QApplication::setActiveWindow(&window);
    control->setFocusPolicy(Qt::StrongFocus);
    control->SetFocus();
    EXPECT_TRUE(control->hasFocus());
}

TEST_F(PassThroughTest, WindowHandleIsTheControlsOwnNarrowedTo32Bits)
{
    const qint32 handle = GetByName(control, "hWndUserControl").toInt();
    // The upper half of a 64-bit id is dropped and the rest read as signed: 0xFFFFFFF0 would give
    // -16.
    EXPECT_EQ(handle, qint32(quint32(control->winId())));
    EXPECT_NE(handle, 0);
}

} // namespace

#include "PassThroughTest.moc"
