/*
 * Builds the Chinese guide to the query control and the demo's two data sources as one constant
 * string.
 */
#include "HelpText.h"

QString DemoHelpText()
{
    // Adjacent literals join with nothing between them, so a line ends only at a written \n. The
    // file names mentioned must match those opened in frmQueryDemo.cpp.
    return QStringLiteral(
        "查询控件（Query）演示\n"
        "\n"
        "一、在自己的窗口中使用查询控件\n"
        "1. 把 Query 控件放在窗口上方，在它下面放一个结果表格（例如 VBFlexGrid）。\n"
        "2. 在窗口的加载处理函数（Load）中打开数据库连接，然后把基础查询语句、连接和表格交给控件：\n"
        "   Query1->Init(QStringLiteral(\"SELECT * FROM 表名\"), 连接, grdList, true);\n"
        "   Query1->ExecQuery();\n"
        "   第四个参数为 true 时，控件允许把查询结果导出为 Excel 文件。\n"
        "3. 之后用户在控件中设置文本、数字、日期和是/否条件，按“查询”筛选，按“清除”恢复全部记录。\n"
        "\n"
        "二、本演示的两个数据源\n"
        "· 本地Access：打开程序所在文件夹中的 Test.mdb。你可以把自己的 Access 数据库改名为 Test.mdb，"
        "放在程序文件夹中替换它，窗口会列出其中的表和查询。\n"
        "· 远程SQLServer测试：连接远程的 SQL Server 测试数据库（Northwind）。服务器地址保存在程序文件夹中"
        "的 IP.mdb 里（表 A_SQLServer远程测试IP地址），地址变化时可以打开该文件手工修改。\n"
        "\n"
        "三、操作方法\n"
        "在左侧单击一个表名或查询名，右侧表格即显示其全部记录，再用上方的条件进行筛选。"
        "表的结果可以导出，查询（视图）的结果不可导出。");
}
