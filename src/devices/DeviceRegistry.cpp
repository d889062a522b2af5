/*
 * Reads and writes the time-clock rows of zkteco_devices for the device list, the device form and
 * the code that connects to a clock. Address text is brought to canonical form by canonicalIp
 * before it is stored. refusal checks the form's text fields before add or update may run. add and
 * update each take a lock and test duplicates again through duplicateOf inside one transaction, so
 * the live tests ipTaken and numberTaken only guide the form, and the final decision is made at
 * write time. The two connection reads share one column list and one row decoder.
 */
#include "devices/DeviceRegistry.h"

#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The column order here is the order in which connectionOf reads by index (0 to 4), so adding or
// moving a column means changing both. connection() and connections() append their own WHERE or
// ORDER BY to this text.
const QString kConnectionColumns = QStringLiteral(
    "SELECT zkteco_deviceid, zkteco_ipadd, zkteco_port, zkteco_devicenum, zkteco_commkey FROM "
    "zkteco_devices");

// Decodes the current row of a query built on kConnectionColumns. The port is narrowed to 16 bits
// and the key to 32 bits, which are the ranges refusal() demands before a write.
DeviceRegistry::Connection connectionOf(const QSqlQuery &q)
{
    DeviceRegistry::Connection c;
    c.zkteco_deviceid = q.value(0).toLongLong();
    c.zkteco_ipadd = q.value(1).toString();
    c.zkteco_port = quint16(q.value(2).toUInt());
    c.zkteco_devicenum = q.value(3).toInt();
    c.commKey = quint32(q.value(4).toLongLong());
    return c;
}

// A number typed into a digits-only box, or nullopt when empty or out of range.
std::optional<qint64> number(const QString &text, qint64 max)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    // toLongLong also fails on empty text and on values beyond qint64. For example, with max 65535
    // both "" and "65536" give nullopt, while " 80 " gives 80 because the text is trimmed first.
    if (!ok || n < 0 || n > max)
        return std::nullopt;
    return n;
}

} // namespace

QList<DeviceRegistry::Entry> DeviceRegistry::entries()
{
    QSqlQuery q = m_con.exec(QStringLiteral("Select zkteco_deviceid, zkteco_ipadd, zkteco_port "
                                            "from zkteco_devices order by zkteco_ipadd"));
    QList<Entry> list;
    while (q.next())
        list.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt()});
    return list;
}

std::optional<DeviceRegistry::Device> DeviceRegistry::deviceByIp(const QString &ip)
{
    // The office name comes with the row instead of a second statement.
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT zkteco_port,zkteco_devicenum,zkteco_devices.officeid,"
                       "zkteco_deviceid,zkteco_ipadd,officename FROM zkteco_devices LEFT JOIN "
                       "office ON office.officeid = zkteco_devices.officeid WHERE zkteco_ipadd = "
                       ":ip"),
        {{QStringLiteral("ip"), ip}});
    // An address with no row, such as one removed on another workstation, gives nullopt.
    if (!q.next())
        return std::nullopt;
    Device d;
    d.zkteco_port = q.value(0).toInt();
    d.zkteco_devicenum = q.value(1).toInt();
    d.officeid = q.value(2).toLongLong();
    d.zkteco_deviceid = q.value(3).toLongLong();
    d.zkteco_ipadd = q.value(4).toString();
    // Because of the LEFT JOIN, a device whose office row is absent still comes back, and its null
    // officename reads as an empty string.
    d.officename = q.value(5).toString();
    return d;
}

std::optional<DeviceRegistry::Connection> DeviceRegistry::connection(qint64 zkteco_deviceid)
{
    // The id is bound as a value, and only the first row is used.
    QSqlQuery q = m_con.exec(kConnectionColumns + QStringLiteral(" WHERE zkteco_deviceid = :id"),
                             {{QStringLiteral("id"), zkteco_deviceid}});
    if (!q.next())
        return std::nullopt;
    return connectionOf(q);
}

QList<DeviceRegistry::Connection> DeviceRegistry::connections()
{
    QSqlQuery q = m_con.exec(kConnectionColumns + QStringLiteral(" ORDER BY zkteco_ipadd"));
    QList<Connection> list;
    while (q.next())
        list.append(connectionOf(q));
    return list;
}

bool DeviceRegistry::ipTaken(const QString &ip, std::optional<qint64> except)
{
    const QString stored = canonicalIp(ip).value_or(ip);
    // Without an excluded row the test is an exact match. With one (an edit), the address is
    // matched with ilike after SqlText::likeLiteral, and the edited row is left out so a device
    // never counts as its own duplicate.
    if (!except)
        return m_con
            .exec(QStringLiteral("SELECT zkteco_ipadd FROM zkteco_devices WHERE zkteco_ipadd = "
                                 ":ip"),
                  {{QStringLiteral("ip"), stored}})
            .next();
    return m_con
        .exec(
            QStringLiteral("SELECT zkteco_deviceid FROM zkteco_devices WHERE zkteco_deviceid "
                           "<> :id and zkteco_ipadd ilike :ip"),
            {{QStringLiteral("id"), *except}, {QStringLiteral("ip"), SqlText::likeLiteral(stored)}})
        .next();
}

bool DeviceRegistry::numberTaken(int devicenum, std::optional<qint64> except)
{
    QString sql =
        QStringLiteral("SELECT zkteco_ipadd FROM zkteco_devices WHERE zkteco_devicenum = :num");
    QVariantMap values{{QStringLiteral("num"), devicenum}};
    // The device's own row is excluded only when editing, by extending the statement and its bound
    // values together.
    if (except) {
        sql += QStringLiteral(" and zkteco_deviceid <> :id");
        values.insert(QStringLiteral("id"), *except);
    }
    return m_con.exec(sql, values).next();
}

std::optional<QString> DeviceRegistry::canonicalIp(const QString &text)
{
    // The pattern allows surrounding spaces and one to three digits per part. It accepts "999", so
    // the 0 to 255 range is checked after the match.
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList parts;
    for (int i = 1; i <= 4; ++i) {
        const int n = m.captured(i).toInt();
        if (n > 255)
            return std::nullopt;
        parts.append(QString::number(n));
    }
    return parts.join(QLatin1Char('.'));
}

QString DeviceRegistry::refusal(const Input &input)
{
    // Checks run in the form's order, and only the first failure's message is returned.
    if (!canonicalIp(input.ip))
        return QStringLiteral("Please enter a valid IP Address (four numbers from 0 to 255).");
    const std::optional<qint64> port = number(input.port, 65535);
    // number() accepts 0, so this extra test refuses port 0. Both "0" and "70000" get the port
    // message.
    if (!port || *port < 1)
        return QStringLiteral("Please enter a Port No from 1 to 65535.");
    // The Device No limit is the int maximum, matching the toInt that add and update use.
    if (!number(input.deviceNum, 2147483647))
        return QStringLiteral("Please enter the Device No.");
    // An empty key passes. Any other key must fit in 32 bits, the width connectionOf narrows it
    // to.
    if (!input.commKey.isEmpty() && !number(input.commKey, 4294967295LL))
        return QStringLiteral("The communication key is a number up to 4294967295.");
    return {};
}

// Reports which clash another row has. The address is tested before the number, so a row that
// clashes on both gives DuplicateIp. A new device binds id 0 as the excluded id.
std::optional<DeviceRegistry::SaveResult>
DeviceRegistry::duplicateOf(const QString &ip, int devicenum, std::optional<qint64> except)
{
    // Exact tests here: the stored addresses are canonical, so equal text is the same clock.
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT bool_or(zkteco_ipadd = :ip), bool_or(zkteco_devicenum = :num) "
                       "FROM zkteco_devices WHERE zkteco_deviceid <> :id AND (zkteco_ipadd = :ip "
                       "OR zkteco_devicenum = :num)"),
        {{QStringLiteral("ip"), ip},
         {QStringLiteral("num"), devicenum},
         {QStringLiteral("id"), except.value_or(0)}});
    // An aggregate without GROUP BY yields one row. With no matching row both values are NULL,
    // toBool gives false, and the result is nullopt.
    if (!q.next())
        return std::nullopt;
    if (q.value(0).toBool())
        return SaveResult::DuplicateIp;
    if (q.value(1).toBool())
        return SaveResult::DuplicateNumber;
    return std::nullopt;
}

DeviceRegistry::SaveResult DeviceRegistry::add(const Input &input)
{
    // The canonical address is what gets stored, which lets duplicateOf compare text exactly. Text
    // that is not an address passes through unchanged, so refusal() must have run first.
    const QString ip = canonicalIp(input.ip).value_or(input.ip);
    // toInt gives 0 for text that does not parse, a case refusal() rejects beforehand.
    const int devicenum = input.deviceNum.trimmed().toInt();
    // The lambda's SaveResult is the transaction's result. Locking comes before the duplicate test
    // so that a competing add on another workstation is seen once it commits.
    return m_con.transact([&] {
        // Two workstations adding the same clock: the lock makes the second see the first.
        m_con.lockNumbering(QStringLiteral("zkteco_devices"));
        if (const auto duplicate = duplicateOf(ip, devicenum, std::nullopt))
            return *duplicate;
        // An empty key box becomes 0 through toLongLong.
        m_con.exec(QStringLiteral("Insert into zkteco_devices(zkteco_ipadd,zkteco_port,"
                                  "zkteco_devicenum,officeid,zkteco_commkey) values(:ip,:port,"
                                  ":num,:officeid,:key)"),
                   {{QStringLiteral("ip"), ip},
                    {QStringLiteral("port"), input.port.trimmed().toInt()},
                    {QStringLiteral("num"), devicenum},
                    {QStringLiteral("officeid"), input.officeid},
                    {QStringLiteral("key"), input.commKey.trimmed().toLongLong()}});
        return SaveResult::Saved;
    });
}

DeviceRegistry::SaveResult DeviceRegistry::update(qint64 zkteco_deviceid, const Input &input)
{
    const QString ip = canonicalIp(input.ip).value_or(input.ip);
    const int devicenum = input.deviceNum.trimmed().toInt();
    return m_con.transact([&] {
        // This is the same lock add takes, so an add and an edit on two workstations are also
        // ordered.
        m_con.lockNumbering(QStringLiteral("zkteco_devices"));
        if (const auto duplicate = duplicateOf(ip, devicenum, zkteco_deviceid))
            return *duplicate;
        // An empty key box leaves the stored key as it is: the form never shows it.
        const QSqlQuery q =
            m_con.exec(QStringLiteral("Update zkteco_devices set zkteco_ipadd = :ip,zkteco_port = "
                                      ":port,zkteco_devicenum = :num,officeid = :officeid,"
                                      "zkteco_commkey = coalesce(CAST(:key AS bigint), "
                                      "zkteco_commkey) where zkteco_deviceid = :id"),
                       {{QStringLiteral("ip"), ip},
                        {QStringLiteral("port"), input.port.trimmed().toInt()},
                        {QStringLiteral("num"), devicenum},
                        {QStringLiteral("officeid"), input.officeid},
                        {QStringLiteral("key"),
                         input.commKey.isEmpty() ? QVariant(QMetaType::fromType<qlonglong>())
                                                 : QVariant(input.commKey.trimmed().toLongLong())},
                        {QStringLiteral("id"), zkteco_deviceid}});
        // No affected row means the id no longer exists, so the caller sees Missing and nothing
        // was written.
        return q.numRowsAffected() > 0 ? SaveResult::Saved : SaveResult::Missing;
    });
}

void DeviceRegistry::remove(qint64 zkteco_deviceid)
{
    // Deletes only the row with this id; no other table is touched here.
    m_con.exec(QStringLiteral("Delete FROM zkteco_devices WHERE zkteco_deviceid = :id"),
               {{QStringLiteral("id"), zkteco_deviceid}});
}
