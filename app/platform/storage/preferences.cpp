#include "platform/storage/preferences.h"

#include "platform/storage/checked_ini_format.h"

#include <QCoreApplication>
#include <QSettings>

#include <limits>

namespace dovrinel {

StoredInt storedIntFromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {StoredInt::Kind::absent, 0};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return {StoredInt::Kind::integer, value.toLongLong()};
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok && value.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qlonglong>::max()))
            return {StoredInt::Kind::integer, number};
        return {StoredInt::Kind::invalid, 0};
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok, 10);
        // Only a plain decimal integer counts; "3.0", " 3" or "abc" do not.
        const bool plain = ok && !text.isEmpty() && text.trimmed() == text && !text.contains(u'+');
        if (plain)
            return {StoredInt::Kind::integer, number};
        return {StoredInt::Kind::invalid, 0};
    }
    default:
        return {StoredInt::Kind::invalid, 0};
    }
}

SettingsPreferences::SettingsPreferences()
    : settings_(std::make_unique<QSettings>(checkedIniFormat(), QSettings::UserScope,
                                            QCoreApplication::organizationName(), QCoreApplication::applicationName()))
{
}

SettingsPreferences::SettingsPreferences(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, checkedIniFormat()))
{
}

SettingsPreferences::~SettingsPreferences() = default;

std::optional<QString> SettingsPreferences::readString(const QString& key) const
{
    const QVariant value = settings_->value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList
        || value.typeId() == QMetaType::QVariantMap)
        return std::nullopt;
    return value.toString();
}

StoredInt SettingsPreferences::readInt(const QString& key) const
{
    return storedIntFromVariant(settings_->value(key));
}

void SettingsPreferences::writeString(const QString& key, const QString& value)
{
    settings_->setValue(key, value);
    settings_->sync();
}

void SettingsPreferences::writeInt(const QString& key, std::int64_t value)
{
    settings_->setValue(key, static_cast<qlonglong>(value));
    settings_->sync();
}

}  // namespace dovrinel
