// Writes the demo's two sample databases, Test.mdb and IP.mdb, into the folder given as the only
// argument. Both are SQLite files; the data layer opens them under the Access provider's name.
// The rows come from a fixed seed, so every build writes the same data.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A small generator of our own: std's distributions differ between standard libraries.
class Random {
public:
    // The seed is the whole state, so equal seeds give equal sequences of draws.
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // A whole number in [0, bound).
    int Below(int bound)
    {
        // The product wraps modulo 2^64, as unsigned arithmetic does. The low bits of such a
        // generator repeat after short cycles, so the shift drops 33 of them and the remaining 31
        // bits always fit an int. The bound must be above zero, as it is the divisor.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state_ >> 33) % std::uint64_t(bound));
    }
    // Both ends are included: Between(1, 4) is 1 + Below(4), that is 1 to 4. high must not be less
    // than low.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // Below(100) gives 0 to 99, so Chance(20) is true for the 20 values 0 to 19.
    bool Chance(int percent) { return Below(100) < percent; }
    // Returns a reference into the list, which must not be empty. An entry listed several times is
    // drawn that much more often.
    template <typename T>
    const T& Pick(const std::vector<T>& items) { return items[size_t(Below(int(items.size())))]; }

private:
    std::uint64_t state_;
};

// Owns one SQLite handle and turns failures into exceptions. Copying is barred because two owners
// would close the same handle.
class Database {
public:
    explicit Database(const fs::path& path)
    {
        if (sqlite3_open_v2(path.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot create " + path.string() + ": " + sqlite3_errmsg(db_));
    }
    // SQLite refuses to close a handle that still has open statements, so each Insert must be gone
    // first. The writers below keep theirs as locals, which end before the Database does.
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // SQLite allocated the message, so it is copied and freed before the throw.
            const std::string text = message ? message : "error";
            sqlite3_free(message);
            throw std::runtime_error(text + " in: " + sql);
        }
    }

    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A value for one placeholder of an insert: text, whole number, real number or NULL.
struct Cell {
    enum class Kind { Null, Text, Integer, Real } kind = Kind::Null;
    std::string text;
    std::int64_t integer = 0;
    double real = 0;

    static Cell Null() { return {}; }
    static Cell Text(std::string value) { return {Kind::Text, std::move(value), 0, 0}; }
    static Cell Int(std::int64_t value) { return {Kind::Integer, {}, value, 0}; }
    static Cell Real(double value) { return {Kind::Real, {}, 0, value}; }
};

// One prepared INSERT, used again for each row so the SQL is parsed once. It keeps a reference to
// the Database, which must outlive it, and its table must exist when it is constructed.
class Insert {
public:
    Insert(Database& db, const std::string& sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db.Handle())) + " in: " + sql);
    }
    ~Insert() { sqlite3_finalize(stmt_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    void Row(const std::vector<Cell>& cells)
    {
        // A statement that has been stepped must be reset before new values can be bound. Reset
        // keeps the old bindings, so a row with too few cells would silently repeat values from
        // the row before; pass one cell for each placeholder.
        sqlite3_reset(stmt_);
        for (size_t i = 0; i < cells.size(); ++i) {
            // SQLite numbers placeholders from 1, the vector from 0.
            const int index = int(i) + 1;
            const Cell& cell = cells[i];
            switch (cell.kind) {
            case Cell::Kind::Null: sqlite3_bind_null(stmt_, index); break;
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not point into
            // the caller's temporary cells after the call.
            case Cell::Kind::Text: sqlite3_bind_text(stmt_, index, cell.text.c_str(), -1, SQLITE_TRANSIENT); break;
            case Cell::Kind::Integer: sqlite3_bind_int64(stmt_, index, cell.integer); break;
            case Cell::Kind::Real: sqlite3_bind_double(stmt_, index, cell.real); break;
            }
        }
        // An INSERT returns no rows, so SQLITE_DONE is its only success; a duplicate primary key,
        // for one, throws here.
        if (sqlite3_step(stmt_) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_.Handle()));
    }

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Dates and times are stored as text in the form the data layer reads: "yyyy-MM-dd HH:mm:ss".
std::string DateTimeText(std::chrono::sys_days day, int secondsOfDay)
{
    // secondsOfDay runs from 0 to 86399. For 30600 the parts are 30600 / 3600 = 8, 510 % 60 = 30
    // and 0, giving "08:30:00". The zero padding makes text order equal to time order.
    const std::chrono::year_month_day ymd{day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
    return text;
}

std::chrono::sys_days DayOf(int year, unsigned month, unsigned day)
{
    return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
}

// Money with whole cents.
double Cents(int cents)
{
    return cents / 100.0;
}

// Pick chooses by position, so adding, removing or moving an entry in these lists changes the
// generated rows.
const std::vector<std::string> kCities = {"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉", "西安", "苏州", "天津", "重庆"};
const std::vector<std::string> kSurnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭"};
const std::vector<std::string> kGivenNames = {"伟", "芳", "娜", "敏", "静", "磊", "强", "洋", "艳", "杰", "涛", "明", "超", "秀英", "建华", "志强", "海燕", "晓东"};

std::string PersonName(Random& random)
{
    return random.Pick(kSurnames) + random.Pick(kGivenNames);
}

// The price is kept in whole cents so that order amounts can be summed without rounding errors.
struct Product {
    std::string name;
    std::string category;
    int priceCents;
};

// Customer IDs run from 1 to count without gaps, and WriteOrders draws its customer IDs from that
// same range.
void WriteCustomers(Database& db, Random& random, int count)
{
    const std::vector<std::string> words = {"华联", "恒通", "永安", "新世纪", "东方", "金桥", "宏达", "佳和", "天成", "瑞丰", "博远", "信诚"};
    const std::vector<std::string> kinds = {"贸易有限公司", "科技有限公司", "商贸公司", "百货商店", "实业有限公司", "电子商行"};
    db.Exec("CREATE TABLE 客户 (客户ID INTEGER PRIMARY KEY, 客户名称 TEXT(50), 联系人 TEXT(20), 城市 TEXT(20), "
            "电话 VARCHAR(20), 信用额度 CURRENCY, 注册日期 DATETIME, VIP客户 YESNO)");
    Insert insert(db, "INSERT INTO 客户 VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (int id = 1; id <= count; ++id) {
        // Drawn once and used twice, so the city that begins the company name is also the one in
        // the city column.
        const std::string city = random.Pick(kCities);
        char phone[32];
        std::snprintf(phone, sizeof phone, "1%02d-%04d-%04d", random.Between(30, 89), random.Below(10000), random.Below(10000));
        // The credit limit runs from 10 * 100000 cents = 10,000.00 to 500,000.00. The registration
        // day is at most 1399 days after 2019-01-01, which is 2022-10-31, so each customer is
        // registered before the first possible order in 2023.
        insert.Row({Cell::Int(id), Cell::Text(city + random.Pick(words) + random.Pick(kinds)), Cell::Text(PersonName(random)),
                    Cell::Text(city), Cell::Text(phone), Cell::Real(Cents(random.Between(10, 500) * 100000)),
                    Cell::Text(DateTimeText(DayOf(2019, 1, 1) + std::chrono::days{random.Below(1400)},
                                            random.Between(8 * 3600, 18 * 3600))),
                    Cell::Int(random.Chance(20) ? 1 : 0)});
    }
}

// Returns the list it stored so that order lines use the same prices. A product's ID is its index
// plus one, a rule WriteOrders depends on.
std::vector<Product> WriteProducts(Database& db, Random& random)
{
    const std::vector<Product> products = {
        {"苹果汁", "饮料", 1800},     {"柠檬茶", "饮料", 1200},     {"绿茶", "饮料", 2500},       {"矿泉水", "饮料", 300},
        {"牛奶", "乳制品", 650},      {"酸奶", "乳制品", 780},      {"奶酪", "乳制品", 4200},     {"黄油", "乳制品", 3600},
        {"大米", "粮油", 5990},       {"面粉", "粮油", 3250},       {"花生油", "粮油", 8900},     {"挂面", "粮油", 1150},
        {"酱油", "调味品", 1380},     {"陈醋", "调味品", 990},      {"辣椒酱", "调味品", 1560},   {"蚝油", "调味品", 1720},
        {"饼干", "点心", 1450},       {"月饼", "点心", 6800},       {"蛋糕", "点心", 9800},       {"巧克力", "点心", 3980},
        {"猪肉脯", "肉类", 4580},     {"牛肉干", "肉类", 6900},     {"香肠", "肉类", 3990},       {"火腿", "肉类", 12800},
        {"虾仁", "海鲜", 8800},       {"带鱼", "海鲜", 5600},       {"鱿鱼丝", "海鲜", 2980},     {"海苔", "海鲜", 1590},
        {"Coffee Beans", "饮料", 11800}, {"Olive Oil", "粮油", 13900}, {"Maple Syrup", "调味品", 9600}, {"Dark Chocolate", "点心", 4800},
    };
    db.Exec("CREATE TABLE 产品 (产品ID INTEGER PRIMARY KEY, 产品名称 TEXT(40), 类别 TEXT(20), 单价 CURRENCY, "
            "库存量 INTEGER, 单位重量 DOUBLE, 已停产 YESNO)");
    Insert insert(db, "INSERT INTO 产品 VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The weight is drawn in tenths, 50 to 5000, and stored as 5.0 to 500.0.
    for (size_t i = 0; i < products.size(); ++i)
        insert.Row({Cell::Int(std::int64_t(i) + 1), Cell::Text(products[i].name), Cell::Text(products[i].category),
                    Cell::Real(Cents(products[i].priceCents)), Cell::Int(random.Between(0, 500)),
                    Cell::Real(random.Between(50, 5000) / 10.0), Cell::Int(random.Chance(10) ? 1 : 0)});
    return products;
}

// Orders and their lines together, so that each order's amount is the sum of its lines.
void WriteOrders(Database& db, Random& random, const std::vector<Product>& products, int customers, int count)
{
    const std::vector<std::string> notes = {"", "", "", "加急", "送货上门", "请开增值税发票", "节假日不送货", "电话预约后送货", "Gift wrap"};
    db.Exec("CREATE TABLE 订单 (订单ID INTEGER PRIMARY KEY, 客户ID INTEGER, 订单日期 DATETIME, 发货日期 DATETIME, "
            "金额 CURRENCY, 已付款 YESNO, 备注 TEXT(100))");
    // The two-column key allows a product only once in an order, which the used flags below make
    // sure of.
    db.Exec("CREATE TABLE [Order Details] (OrderID INTEGER, ProductID INTEGER, Quantity INTEGER, UnitPrice CURRENCY, "
            "Discount DOUBLE, PRIMARY KEY (OrderID, ProductID))");
    Insert order(db, "INSERT INTO 订单 VALUES (?, ?, ?, ?, ?, ?, ?)");
    Insert line(db, "INSERT INTO [Order Details] VALUES (?, ?, ?, ?, ?)");
    const std::chrono::sys_days first = DayOf(2023, 1, 1);
    for (int id = 10001; id < 10001 + count; ++id) {
        // At most 699 days after the first, so order dates end at 2024-11-30.
        const std::chrono::sys_days day = first + std::chrono::days{random.Below(700)};
        std::vector<bool> used(products.size(), false);
        std::int64_t amountCents = 0;
        const int lines = random.Between(1, 4);
        for (int n = 0; n < lines; ++n) {
            int product = random.Below(int(products.size()));
            // A product already in this order is replaced by the next free one, wrapping from the
            // last to the first. The loop ends because an order has at most 4 lines and there are
            // 32 products.
            while (used[size_t(product)])
                product = (product + 1) % int(products.size());
            used[size_t(product)] = true;
            const int quantity = random.Between(1, 40);
            const int discountPercent = random.Pick(std::vector<int>{0, 0, 0, 5, 10, 15});
            const std::int64_t priceCents = products[size_t(product)].priceCents;
            // Whole-number arithmetic, where adding 50 before the division rounds half a cent up.
            // Three items at 1150 cents with 5% off give 1150 * 3 * 95 = 327750, plus 50 is
            // 327800, and divided by 100 is 3278 cents.
            amountCents += (priceCents * quantity * (100 - discountPercent) + 50) / 100;
            // The index becomes the product ID by adding one, and the percentage is stored as a
            // fraction, 5 as 0.05.
            line.Row({Cell::Int(id), Cell::Int(product + 1), Cell::Int(quantity), Cell::Real(Cents(int(priceCents))),
                      Cell::Real(discountPercent / 100.0)});
        }
        const bool shipped = random.Chance(85);
        // Written after its lines because the amount is complete only now. An order not yet
        // shipped gets NULL as its shipping date; the others ship 1 to 6 days after the order day.
        order.Row({Cell::Int(id), Cell::Int(random.Between(1, customers)),
                   Cell::Text(DateTimeText(day, random.Between(8 * 3600, 22 * 3600))),
                   shipped ? Cell::Text(DateTimeText(day + std::chrono::days{random.Between(1, 6)}, random.Between(9 * 3600, 17 * 3600)))
                           : Cell::Null(),
                   Cell::Real(double(amountCents) / 100.0), Cell::Int(random.Chance(70) ? 1 : 0), Cell::Text(random.Pick(notes))});
    }
}

// Its only text column is the name, so the text criterion has just that one column to offer.
void WriteStaff(Database& db, Random& random, int count)
{
    db.Exec("CREATE TABLE 员工 (工号 INTEGER PRIMARY KEY, 姓名 TEXT(20), 入职日期 DATETIME, 月薪 DOUBLE, 在职 YESNO)");
    Insert insert(db, "INSERT INTO 员工 VALUES (?, ?, ?, ?, ?)");
    // Salaries are drawn in hundreds, from 45 * 100 = 4500 to 30000.
    for (int id = 1001; id < 1001 + count; ++id)
        insert.Row({Cell::Int(id), Cell::Text(PersonName(random)),
                    Cell::Text(DateTimeText(DayOf(2012, 3, 1) + std::chrono::days{random.Below(4000)}, 9 * 3600)),
                    Cell::Real(random.Between(45, 300) * 100.0), Cell::Int(random.Chance(85) ? 1 : 0)});
}

void WriteViews(Database& db)
{
    db.Exec("CREATE VIEW 未付款订单 AS SELECT 订单.订单ID, 客户.客户名称, 客户.城市, 订单.订单日期, 订单.金额, 订单.备注 "
            "FROM 订单 INNER JOIN 客户 ON 订单.客户ID = 客户.客户ID WHERE 订单.已付款 = 0");
    db.Exec("CREATE VIEW [Order Lines] AS SELECT d.OrderID, 订单.订单日期, 产品.产品名称, 产品.类别, d.Quantity, d.UnitPrice, "
            "d.Discount, 订单.已付款 FROM [Order Details] AS d INNER JOIN 订单 ON d.OrderID = 订单.订单ID "
            "INNER JOIN 产品 ON d.ProductID = 产品.产品ID");
    // The inner join leaves out customers without orders. Grouping by ID keeps two customers of
    // the same name and city apart, and ROUND removes the small binary errors that summing REAL
    // amounts can leave.
    db.Exec("CREATE VIEW 客户订单统计 AS SELECT 客户.客户名称, 客户.城市, COUNT(订单.订单ID) AS 订单数, "
            "ROUND(SUM(订单.金额), 2) AS 订单总额 FROM 客户 INNER JOIN 订单 ON 订单.客户ID = 客户.客户ID "
            "GROUP BY 客户.客户ID, 客户.客户名称, 客户.城市");
}

void WriteTestDatabase(const fs::path& path)
{
    Database db(path);
    // The writers share one generator, so a draw added to one of them, or a change in their order,
    // alters the rows of those that follow.
    Random random(20240601);
    // One transaction for everything spares a disk sync for each insert. If a writer throws,
    // COMMIT is not reached and closing the handle rolls the work back.
    db.Exec("BEGIN");
    const int customers = 60;
    WriteCustomers(db, random, customers);
    const std::vector<Product> products = WriteProducts(db, random);
    WriteOrders(db, random, products, customers, 320);
    WriteStaff(db, random, 36);
    WriteViews(db);
    db.Exec("COMMIT");
}

// Makes the one-row table from which the demo window reads its server address; table and column
// names must match the query in GetSQLServerIP.
void WriteAddressDatabase(const fs::path& path)
{
    Database db(path);
    db.Exec("CREATE TABLE A_SQLServer远程测试IP地址 (SQLServer远程测试IP地址 TEXT(100))");
    db.Exec("INSERT INTO A_SQLServer远程测试IP地址 VALUES ('127.0.0.1')");
}

// Writes beside the target and renames, so a failed run never leaves half a file under the name.
void WriteFresh(const fs::path& path, void (*write)(const fs::path&))
{
    fs::path partial = path;
    partial += ".partial";
    // A leftover from a failed run would make CREATE TABLE fail, so it goes first. Removing a file
    // that does not exist is no error.
    fs::remove(partial);
    write(partial);
    // The writer's Database is a local, so the file is closed by now. The partial file lies in the
    // same folder, so the rename needs no copy, and it replaces an existing target.
    fs::rename(partial, path);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong usage, 1 a failure while writing, 0 success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        fs::create_directories(folder);
        WriteFresh(folder / "Test.mdb", WriteTestDatabase);
        // Each file is finished on its own: if this one fails, the new Test.mdb stays in place.
        WriteFresh(folder / "IP.mdb", WriteAddressDatabase);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
