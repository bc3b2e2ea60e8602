#pragma once
// Installation settings: an INI file, then the environment, then the command line, each later
// source overriding the earlier one. The INI file is $PESAGEM_CONFIG, or pesagem.ini in the
// user's configuration folder. Keys are "group/key"; the environment variable of a key is
// PESAGEM_ followed by the key in capitals with "/" turned into "_" (database/host → PESAGEM_DATABASE_HOST),
// and the command line takes --group-key=value (--database-host=/run/pg).
#include <QMap>
#include <QString>
#include <QStringList>

class Settings {
public:
    // The process-wide settings, loaded on first use from the INI file and the environment.
    static Settings& instance();

    // Every setting the product reads, with its default.
    struct Known {
        const char* key;
        const char* defaultValue;
        const char* meaning;
        bool secret;
    };
    static const QList<Known>& known();

    static QString configFile();
    static QString envName(const QString& key);

    // Where the current value of a key comes from.
    enum class Source { Default, File, Environment, CommandLine };
    Source source(const QString& key) const;

    QString value(const QString& key) const;
    QString value(const QString& key, const QString& fallback) const;
    void set(const QString& key, const QString& value);
    bool contains(const QString& key) const;

    // Reads --group-key=value and --group-key value arguments; returns the arguments it did not take.
    QStringList applyCommandLine(const QStringList& args);
    // Re-reads the INI file and the environment (command-line values are dropped).
    void reload();

private:
    Settings();
    void put(const QString& key, const QString& value, Source source);
    QMap<QString, QString> values_;
    QMap<QString, Source> sources_;
};
