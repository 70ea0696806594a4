/*
 * Builds a window in which the user picks a data source and then a table or view, whose rows
 * appear in a grid. The constructor creates and connects the controls before Form_Load chooses the
 * first source. That choice opens the connection kept in Cn and fills both lists from its schema;
 * picking a name hands a SELECT, Cn and the grid to Query1, which runs it. Cn is shared by these
 * steps, and a null Cn means there is nothing to list. Form_Resize separately fits the controls to
 * the window.
 */
#include "frmQueryDemo.h"

#include "Application.h"
#include "ComboBoxW.h"
#include "ConnectionString.h"
#include "Error.h"
#include "GuardedSlot.h"
#include "HelpText.h"
#include "LabelW.h"
#include "LateBinding.h"
#include "ListBoxW.h"
#include "MessageBox.h"
#include "Query.h"
#include "Recordset.h"
#include "TextBoxW.h"
#include "Twips.h"
#include "VBFlexGrid.h"

#include <QEvent>
#include <QFont>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>

using controls::GuardedSlot;
using controls::SkipOnFailure;

namespace {

// These two texts are both the entries Form_Load adds and the keys DBType_ComboBoxW_Click compares
// with, so each must stay a single constant.
const QString kLocalSource = QStringLiteral("本地Access");
const QString kRemoteSource = QStringLiteral("远程SQLServer测试");
const QString kAddressMessage = QStringLiteral("SQL SERVER 远程测试IP地址获取失败，请联系作者");
const QString kConnectionMessage = QStringLiteral("SQL SERVER 远程测试动态IP连接失败，请联系作者提供新的动态测试IP地址");

QFont FormFont(bool bold)
{
    QFont font(QStringLiteral("Microsoft YaHei UI"));
    // The named face is missing outside Windows; the CJK face keeps the Chinese texts readable.
    font.setFamilies({QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(10.5);
    font.setBold(bold);
    return font;
}

// A control at its place of the design, which is given in twips (left, top, width, height).
template <typename Control, typename... Extra>
Control* CreateControl(QWidget* form, const QString& name, const QRect& design, Extra... extra)
{
    auto* control = new Control(form, extra...);
    control->setObjectName(name);
    // The rectangle holds twips, not pixels, so its four numbers are converted one by one and it
    // must not be passed to setGeometry directly.
    control->setGeometry(twips::ToPixels(design.x()), twips::ToPixels(design.y()), twips::ToPixels(design.width()),
                         twips::ToPixels(design.height()));
    return control;
}

LabelW* CreateLabel(QWidget* form, const QString& name, const QString& caption, const QRect& design)
{
    auto* label = CreateControl<LabelW>(form, name, design);
    label->SetCaption(caption);
    label->setFont(FormFont(true));
    return label;
}

// The layout works in single precision like the window's scale; halves round up.
int Pixels(float value)
{
    return qRound(value);
}

// A move to a negative size fails as the container's Move does, so the caller can skip the step.
void MoveControl(QWidget* control, float left, float top, float width, float height)
{
    if (width < 0 || height < 0)
        throw runtime::Error(runtime::err::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    control->setGeometry(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

// A "]" inside the name is doubled so that the name stays one bracketed identifier.
QString SelectAllFrom(const QString& name)
{
    QString quoted = name;
    // The name a]b ends up as [a]]b].
    quoted.replace(u']', QStringLiteral("]]"));
    return QStringLiteral("SELECT * From  [") + quoted + u']';
}

// The Jet form takes the path as it stands; only a path that would end or break the pair is quoted.
QString JetConnectionString(const QString& path)
{
    // A path with a semicolon is quoted because the semicolon would end the pair, and one with
    // outer blanks because they could be lost. An apostrophe inside the path, as in it's.mdb,
    // leaves it plain, since a quote mark matters here just as the first character.
    const bool plain = !path.contains(u';') && !path.startsWith(u'\'') && !path.startsWith(u'"')
                       && path.trimmed() == path;
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
           + (plain ? path : ado::ConnectionString::Quote(path));
}

ado::ConnectionPtr OpenJetFile(const QString& path)
{
    auto connection = std::make_shared<ado::Connection>();
    connection->Open(JetConnectionString(path), QString(), QString(), -1);
    return connection;
}

void LoadSchemaList(const ado::ConnectionPtr& cn, QObject* list, bool clearFirst, const QString& tableType)
{
    if (!cn)
        throw runtime::Error(runtime::err::ObjectNotSet, QStringLiteral("Object variable not set"));
    // ADO takes the restrictions for tables in the order catalog, schema, name, type. The first
    // three stay empty and so do not filter; the position of the fourth must not change.
    const std::vector<runtime::Variant> restrictions{runtime::Variant(), runtime::Variant(), runtime::Variant(),
                                                     runtime::Variant(tableType)};
    const ado::RecordsetPtr rs = cn->OpenSchema(ado::adSchemaTables, restrictions);
    // Cleared after the schema has been opened, so a failure there leaves the old entries in
    // place. The list is called by method name, so another control can serve if it has Clear and
    // AddItem.
    if (clearFirst)
        runtime::CallByName(list, "Clear");
    while (!rs->Eof()) {
        runtime::CallByName(list, "AddItem", {rs->Fields().Item(QStringLiteral("TABLE_NAME")).Value().ToString()});
        rs->MoveNext();
    }
    ado::CloseIfOpen(rs);
}

} // namespace

frmQueryDemo::frmQueryDemo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQueryDemo"));
    setWindowTitle(QStringLiteral("Dravolen(Query)"));
    setFont(FormFont(false));
    resize(twips::ToPixels(24120), twips::ToPixels(12660));
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
    // Must precede Form_Load, which uses the controls. The resize above is harmless to this order:
    // Qt holds back the resize event of a hidden widget until it is shown, so Form_Resize finds
    // the controls in place.
    CreateControls();
    GuardedSlot([this] { Form_Load(); })();
}

frmQueryDemo::~frmQueryDemo() = default;

int frmQueryDemo::WindowState() const
{
    // The results follow Visual Basic: 0 normal, 1 minimized, 2 maximized. Minimized is tested
    // first because Qt can report a window as both.
    if (isMinimized())
        return 1;
    return isMaximized() ? 2 : 0;
}

// Created in tab order, so the focus chain follows it; the labels take no focus.
void frmQueryDemo::CreateControls()
{
    Query1 = CreateControl<Query>(this, QStringLiteral("Query1"), {2550, 480, 15570, 930});

    grdList = CreateControl<VBFlexGrid>(this, QStringLiteral("grdList"), {2550, 1785, 9540, 9000});
    grdList->SetAllowUserResizing(VBFlexGrid::flexResizeBoth);
    grdList->SetScrollTrack(true);
    grdList->SetAllowIncrementalSearch(true);

    Table_ListBoxW = CreateControl<ListBoxW>(this, QStringLiteral("Table_ListBoxW"), {180, 1770, 2250, 4260});
    View_ListBoxW = CreateControl<ListBoxW>(this, QStringLiteral("View_ListBoxW"), {180, 6495, 2250, 4260});
    Table_LabelW = CreateLabel(this, QStringLiteral("Table_LabelW"), QStringLiteral(" 表名"), {180, 1455, 2250, 300});
    View_LabelW = CreateLabel(this, QStringLiteral("View_LabelW"), QStringLiteral(" 查询名"), {180, 6165, 2250, 300});
    DBType_ComboBoxW = CreateControl<ComboBoxW>(this, QStringLiteral("DBType_ComboBoxW"), {180, 975, 2250, 420});
    LabelW1 = CreateLabel(this, QStringLiteral("LabelW1"), QStringLiteral("数据源"), {180, 615, 1830, 300});

    txtNotes = CreateControl<TextBoxW>(this, QStringLiteral("txtNotes"), {16710, 1785, 5700, 8955}, true);
    // The scroll bar settings apply to a QPlainTextEdit alone, so another kind of editor is left
    // as it is.
    if (auto* editor = qobject_cast<QPlainTextEdit*>(txtNotes->Editor())) {
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    txtNotes->SetText(DemoHelpText());

    // Connected before Form_Load runs, because its SetListIndex(0) relies on the Click signal to
    // open the first source.
    connect(DBType_ComboBoxW, &ComboBoxW::Click, this, GuardedSlot([this] { DBType_ComboBoxW_Click(); }));
    connect(Table_ListBoxW, &ListBoxW::Click, this, GuardedSlot([this] { Table_ListBoxW_Click(); }));
    connect(View_ListBoxW, &ListBoxW::Click, this, GuardedSlot([this] { View_ListBoxW_Click(); }));
}

void frmQueryDemo::Form_Load()
{
    // A failure here is left unreported: choosing the first entry below opens the same file again
    // and reports it then.
    try {
        Cn = GetAccessCn();
    } catch (const std::exception&) {
        Cn.reset();
    }
    Query1->SetEnabled(true);
    DBType_ComboBoxW->AddItem(kLocalSource);
    DBType_ComboBoxW->AddItem(kRemoteSource);
    DBType_ComboBoxW->SetListIndex(0);
}

void frmQueryDemo::Form_Resize()
{
    // A minimized window has no useful size to lay out for, so the controls keep their places.
    if (WindowState() == 1)
        return;
    const float W = float(ScaleWidth());
    const float H = float(ScaleHeight());
    // The order of the steps matters: the grid uses the width of the notes box, the two lists use
    // the new height of the grid, and the label uses the new top of the lower list. Each step is
    // wrapped by itself, so a size that turns negative in one does not hold up the others.
    SkipOnFailure([&] {
        MoveControl(txtNotes, W - float(txtNotes->width()) - 12, float(txtNotes->y()), float(txtNotes->width()),
                    H - float(grdList->y()) - 20);
    });
    SkipOnFailure([&] {
        // The grid fills what the notes box leaves, with a gap of 10 between them and 12 at the
        // right edge. For W = 1608, a grid left of 170 and a notes width of 380 it is 1036 wide
        // and ends at 1206, and the notes start at 1216.
        MoveControl(grdList, float(grdList->x()), float(grdList->y()),
                    W - float(grdList->x()) - 12 - float(txtNotes->width()) - 10, H - float(grdList->y()) - 20);
    });
    SkipOnFailure([&] {
        // Half the grid's height is taken in float, so an odd height keeps its half until Pixels
        // rounds it: 705 gives 332.5 and then 333.
        MoveControl(Table_ListBoxW, float(Table_ListBoxW->x()), float(Table_ListBoxW->y()),
                    float(Table_ListBoxW->width()), float(grdList->height()) / 2 - 20);
    });
    SkipOnFailure([&] {
        MoveControl(View_ListBoxW, 12, float(grdList->height()) / 2 + float(grdList->y()) + 8,
                    float(View_ListBoxW->width()), float(grdList->height()) / 2 + 10);
    });
    // Sits directly on top of the list, so it has to follow the list's move.
    SkipOnFailure([&] { View_LabelW->move(12, View_ListBoxW->y() - View_LabelW->height()); });
}

void frmQueryDemo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmQueryDemo::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Restoring a window may bring it back at its old size without a resize event, so the layout
    // also runs on a change of state.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmQueryDemo::DBType_ComboBoxW_Click()
{
    const QString source = DBType_ComboBoxW->Text();
    if (source == kLocalSource) {
        Cn = OpenLocalOrReport();
    } else if (source == kRemoteSource) {
        // GetSQLServerCn takes the address from this member, so it is filled first.
        ServerIP = GetSQLServerIP();
        if (!ServerIP.isEmpty())
            Cn = GetSQLServerCn();
        else
            messagebox::UnicodeMsgBox(kAddressMessage, 0, QString());
        if (!Cn)
            messagebox::UnicodeMsgBox(kConnectionMessage, 0, QString());
        else
            Query1->SetEnabled(true);
    }

    // Without a connection there is nothing to list; the grid and the bar keep what they showed.
    if (!Cn) {
        // The handler has to stop here, since LoadSchemaList throws on a null connection.
        Table_ListBoxW->Clear();
        View_ListBoxW->Clear();
        return;
    }
    LoadTableList(Cn, Table_ListBoxW, true);
    if (Table_ListBoxW->ListCount() > 0)
        Table_ListBoxW->SetListIndex(0);
    LoadViewList(Cn, View_ListBoxW, true);
}

void frmQueryDemo::Table_ListBoxW_Click()
{
    ShowChosenName(Table_ListBoxW, View_ListBoxW, true);
}

void frmQueryDemo::View_ListBoxW_Click()
{
    ShowChosenName(View_ListBoxW, Table_ListBoxW, false);
}

// Serves both lists: the one clicked is chosen, the opposite one loses its selection. Tables pass
// allowExport as true and views as false. Init must come before ExecQuery, as it supplies the
// statement, the connection and the grid.
void frmQueryDemo::ShowChosenName(ListBoxW* chosen, ListBoxW* other, bool allowExport)
{
    const QString name = chosen->Text();
    // Also ends the case where clearing the other list's selection raises its Click: that list
    // then has no text, so the two cannot go on clearing each other.
    if (name.isEmpty())
        return;
    other->SetListIndex(-1);
    Query1->Init(SelectAllFrom(name), Cn, grdList, allowExport);
    Query1->ExecQuery();
}

ado::ConnectionPtr frmQueryDemo::GetAccessCn() const
{
    return OpenJetFile(runtime::AppPath() + QStringLiteral("/Test.mdb"));
}

ado::ConnectionPtr frmQueryDemo::OpenLocalOrReport() const
{
    // Just runtime::Error is caught, because the message needs its number and description; other
    // exceptions go on to the caller. The null result makes the click handler empty both lists.
    try {
        return GetAccessCn();
    } catch (const runtime::Error& e) {
        messagebox::UnicodeMsgBox(QStringLiteral("本地数据库打开失败：%1\n错误 %2：%3")
                                      .arg(runtime::AppPath() + QStringLiteral("/Test.mdb"))
                                      .arg(e.Number())
                                      .arg(e.Description()),
                                  0, QString());
        return nullptr;
    }
}

QString frmQueryDemo::GetSQLServerIP() const
{
    try {
        const ado::ConnectionPtr cn = OpenJetFile(runtime::AppPath() + QStringLiteral("/IP.mdb"));
        auto rs = std::make_shared<ado::Recordset>();
        rs->Open(QStringLiteral("SELECT SQLServer远程测试IP地址 FROM A_SQLServer远程测试IP地址"), cn, ado::adOpenKeyset,
                 ado::adLockReadOnly, -1);
        // ADO gives -1 when a cursor cannot count its rows, so that case is treated like an empty
        // table. An empty string is the single sign of failure for the caller, whatever the cause.
        if (rs->RecordCount() <= 0)
            return QString();
        return rs->Fields().Item(QStringLiteral("SQLServer远程测试IP地址")).Value().ToString();
    } catch (const runtime::Error&) {
        return QString();
    } catch (const std::exception&) {
        return QString();
    }
}

// The address is quoted as one value, so nothing read from the file can add attributes of its own.
ado::ConnectionPtr frmQueryDemo::GetSQLServerCn() const
{
    // SQL Server takes the port after a comma in the data source, so address and port are joined
    // before quoting and stay one value. SSPI logs on with the current Windows account, which is
    // why Open gets an empty user and password.
    const QString connectionString = QStringLiteral("Provider='sqloledb';Data Source=")
                                     + ado::ConnectionString::Quote(ServerIP + QStringLiteral(",32022"))
                                     + QStringLiteral(";Initial Catalog='Northwind';Integrated Security='SSPI';");
    // Failures end as a null pointer, and the click handler shows the message for it.
    try {
        auto connection = std::make_shared<ado::Connection>();
        connection->Open(connectionString, QString(), QString(), -1);
        return connection;
    } catch (const runtime::Error&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void frmQueryDemo::LoadTableList(const ado::ConnectionPtr& cn, QObject* list, bool clearFirst) const
{
    // Matches plain tables alone; OLE DB lists system tables under the type "SYSTEM TABLE", so
    // they stay out.
    LoadSchemaList(cn, list, clearFirst, QStringLiteral("TABLE"));
}

void frmQueryDemo::LoadViewList(const ado::ConnectionPtr& cn, QObject* list, bool clearFirst) const
{
    // Jet reports saved select queries as views, so for an Access file this fills the list of
    // queries.
    LoadSchemaList(cn, list, clearFirst, QStringLiteral("VIEW"));
}
