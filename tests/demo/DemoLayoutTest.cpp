// The demo window's design and its layout on resize, on real widgets of the offscreen platform.

#include "DemoFolder.h"

#include "Fixtures.h"
#include "ComboBoxW.h"
#include "ListBoxW.h"
#include "Query.h"
#include "TextBoxW.h"
#include "VBFlexGrid.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <algorithm>

namespace {

using DemoLayout = DemoFolder;

QRect Place(const frmQueryDemo& window, const char16_t* name)
{
    const QWidget* control = window.findChild<QWidget*>(QString::fromUtf16(name));
    return control ? control->geometry() : QRect();
}

void ResizeClientArea(frmQueryDemo& window, int width, int height)
{
    window.resize(width, height);
    QApplication::processEvents();
}

struct Expected {
    const char16_t* name;
    QRect place;
};

void ExpectPlaces(const frmQueryDemo& window, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected)
        EXPECT_EQ(Place(window, e.name), e.place) << QString::fromUtf16(e.name).toStdString();
}

// Halves of the layout round up: 332.5 gives 333, 479.5 gives 480, 362.5 gives 363.
TEST_F(DemoLayout, DesignSizeGivesTheDesignedPlaces)
{
    frmQueryDemo window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Dravolen(Query)"));
    EXPECT_EQ(window.size(), QSize(1608, 844));
    // Centred on the screen, give or take the frame that the platform adds.
    const QPoint offCentre = window.geometry().center() - window.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 8) << offCentre.x() << ", " << offCentre.y();
    ExpectPlaces(window, {
                             {u"Query1", {170, 32, 1038, 62}},
                             {u"grdList", {170, 119, 1036, 705}},
                             {u"Table_ListBoxW", {12, 118, 150, 333}},
                             {u"View_ListBoxW", {12, 480, 150, 363}},
                             {u"Table_LabelW", {12, 97, 150, 20}},
                             {u"View_LabelW", {12, 460, 150, 20}},
                             {u"DBType_ComboBoxW", {12, 65, 150, 28}},
                             {u"LabelW1", {12, 41, 122, 20}},
                             {u"txtNotes", {1216, 119, 380, 705}},
                         });
}

TEST_F(DemoLayout, FontsCaptionsAndFocusOrder)
{
    frmQueryDemo window;
    EXPECT_EQ(window.font().family(), QStringLiteral("Microsoft YaHei UI"));
    EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 10.5);
    EXPECT_FALSE(window.font().bold());
    for (const char16_t* label : {u"Table_LabelW", u"View_LabelW", u"LabelW1"}) {
        const QWidget* control = window.findChild<QWidget*>(QString::fromUtf16(label));
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->font().bold()) << QString::fromUtf16(label).toStdString();
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 10.5);
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("Table_LabelW"))->property("Caption").toString(), QStringLiteral(" 表名"));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("View_LabelW"))->property("Caption").toString(), QStringLiteral(" 查询名"));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("LabelW1"))->property("Caption").toString(), QStringLiteral("数据源"));

    const DemoControls c(window);
    EXPECT_TRUE(c.notes->MultiLine());
    EXPECT_TRUE(c.notes->Text().contains(QStringLiteral("Test.mdb")));
    EXPECT_TRUE(c.notes->Text().contains(QStringLiteral("IP.mdb")));
    EXPECT_TRUE(c.notes->Text().contains(QStringLiteral("远程SQLServer测试")));
    EXPECT_TRUE(c.notes->Text().contains(QStringLiteral("Init")));

    // The focus chain meets the focusable controls in tab order, after the bar's own children.
    const std::vector<const QWidget*> tabOrder = {c.grid, c.tables, c.views, c.source, c.notes->Editor()};
    std::vector<const QWidget*> met;
    for (QWidget* w = c.query->nextInFocusChain(); w != c.query && met.size() < tabOrder.size(); w = w->nextInFocusChain())
        if (std::find(tabOrder.begin(), tabOrder.end(), w) != tabOrder.end())
            met.push_back(w);
    EXPECT_EQ(met, tabOrder);
}

// Names may hold emoji; the window's font finds a face that draws them, not empty boxes.
TEST_F(DemoLayout, EmojiInNamesHaveGlyphs)
{
    frmQueryDemo window;
    const DemoControls c(window);
    for (const QWidget* control : {static_cast<const QWidget*>(c.grid), static_cast<const QWidget*>(c.tables)}) {
        for (const char16_t* name : {u"📦", u"🔑"}) {
            SCOPED_TRACE(QString::fromUtf16(name).toStdString());
            QTextLayout layout(QString::fromUtf16(name), control->font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            ASSERT_FALSE(runs.isEmpty());
            for (const QGlyphRun& run : runs)
                for (const quint32 glyph : run.glyphIndexes())
                    EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString();
        }
    }
}

// A step whose move would give a negative size is skipped; the later steps still run, on the
// values in place.
TEST_F(DemoLayout, StepsThatWouldGiveANegativeSizeAreSkipped)
{
    frmQueryDemo window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ResizeClientArea(window, 1000, 600);
    const std::vector<Expected> at1000x600 = {
        {u"txtNotes", {608, 119, 380, 461}}, {u"grdList", {170, 119, 428, 461}},
        {u"Table_ListBoxW", {12, 118, 150, 211}}, {u"View_ListBoxW", {12, 358, 150, 241}},
        {u"View_LabelW", {12, 338, 150, 20}},
    };
    ExpectPlaces(window, at1000x600);

    // Narrower than 572: the grid keeps its place, the help text still moves to the right edge.
    ResizeClientArea(window, 571, 600);
    ExpectPlaces(window, {{u"txtNotes", {179, 119, 380, 461}}, {u"grdList", {170, 119, 428, 461}},
                          {u"Table_ListBoxW", {12, 118, 150, 211}}, {u"View_ListBoxW", {12, 358, 150, 241}}});

    // Exactly 572 leaves the grid no width, which is no failure.
    ResizeClientArea(window, 572, 600);
    EXPECT_EQ(Place(window, u"grdList"), QRect(170, 119, 0, 461));

    // Lower than 139: neither the help text nor the grid moves; the lists follow the old grid.
    ResizeClientArea(window, 1000, 600);
    ResizeClientArea(window, 800, 138);
    ExpectPlaces(window, at1000x600);
}

TEST_F(DemoLayout, AMinimisedWindowIsLeftAloneAndLaidOutWhenRestored)
{
    frmQueryDemo window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    window.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    ASSERT_EQ(window.WindowState(), 1);
    ResizeClientArea(window, 1000, 600);
    EXPECT_EQ(Place(window, u"grdList"), QRect(170, 119, 1036, 705));
    EXPECT_EQ(Place(window, u"txtNotes"), QRect(1216, 119, 380, 705));

    window.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_EQ(window.WindowState(), 0);
    EXPECT_EQ(Place(window, u"grdList"), QRect(170, 119, 428, 461));
    EXPECT_EQ(Place(window, u"txtNotes"), QRect(608, 119, 380, 461));
}

// Leaves a picture of the window on the sample data for people to look at.
TEST_F(DemoLayout, ScreenshotOnTheSampleData)
{
    frmQueryDemo window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(1608, 844) * picture.devicePixelRatio());
    const QString path = fixtures::BuildDir() + QStringLiteral("/demo-window.png");
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

} // namespace
