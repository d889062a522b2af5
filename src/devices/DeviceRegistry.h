#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TDataCon;

// The office time clocks (`zkteco_devices`): the list, the device form's reads, duplicate tests
// and writes. The communication key is written here and read only by the code that talks to
// the clock (connection()); it never appears in a list.
class DeviceRegistry
{
public:
    // A clock as the list and the pings need it.
    struct Entry
    {
        qint64 zkteco_deviceid = 0;
        QString zkteco_ipadd;
        int zkteco_port = 0;
    };

    // A clock as the device form shows it (no key).
    struct Device
    {
        qint64 zkteco_deviceid = 0;
        QString zkteco_ipadd;
        int zkteco_port = 0;
        int zkteco_devicenum = 0;
        qint64 officeid = 0;
        QString officename;
    };

    // What a command needs to reach the clock.
    struct Connection
    {
        qint64 zkteco_deviceid = 0;
        QString zkteco_ipadd;
        quint16 zkteco_port = 0;
        int zkteco_devicenum = 0;
        quint32 commKey = 0;
    };

    // The device form's input. commKey empty keeps the stored key (edit) or means 0 (new).
    struct Input
    {
        QString ip;
        QString port;
        QString deviceNum;
        qint64 officeid = 0;
        QString commKey;
    };

    // Missing: the clock being edited was removed meanwhile (nothing written).
    enum class SaveResult { Saved, DuplicateIp, DuplicateNumber, Missing };

    explicit DeviceRegistry(TDataCon &con) : m_con(con) {}

    // Every clock by address.
    QList<Entry> entries();
    std::optional<Device> deviceByIp(const QString &ip);
    std::optional<Connection> connection(qint64 zkteco_deviceid);
    QList<Connection> connections();

    // Live duplicate tests of the form. New device (no key): the address exactly; an edited
    // device: the address by ilike and the number, its own row excluded.
    bool ipTaken(const QString &ip, std::optional<qint64> except = std::nullopt);
    bool numberTaken(int devicenum, std::optional<qint64> except = std::nullopt);

    // The address in canonical form ("192.168.1.20": four numbers 0 to 255, no leading zeros,
    // no spaces); nullopt when it is not an address.
    static std::optional<QString> canonicalIp(const QString &text);
    // The message refusing the input, empty when it can be stored.
    static QString refusal(const Input &input);

    // Adds or changes a clock in one transaction, testing the address and number again inside
    // it (another workstation may have taken them since the form tested). The input must have
    // passed refusal().
    SaveResult add(const Input &input);
    SaveResult update(qint64 zkteco_deviceid, const Input &input);
    // Removes that one clock (its punches stay: they are the office's record).
    void remove(qint64 zkteco_deviceid);

private:
    std::optional<SaveResult> duplicateOf(const QString &ip, int devicenum,
                                          std::optional<qint64> except);

    TDataCon &m_con;
};
