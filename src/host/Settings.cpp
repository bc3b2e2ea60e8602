/*
 * Keeps the settings as two maps under the same keys, one for the value and one for the layer it
 * came from. reload clears both and fills them in rising priority: defaults, INI file,
 * environment; put simply overwrites, so the order of the passes is what decides the winner.
 * applyCommandLine adds the last layer and has to run after any reload, which would discard it. It
 * also relies on the keys already loaded to recognise its arguments.
 */
#include "Settings.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>

// This table seeds the value map, so a key listed here is accepted on the command line even when
// neither the file nor the environment mentions it. An empty default leaves the choice to the
// reader, usually through the fallback form of value.
const QList<Settings::Known>& Settings::known()
{
    static const QList<Known> list = {
        {"database/host", "", "database server: a host name or the folder of its unix socket", false},
        {"database/port", "5432", "database server port", false},
        {"database/name", "pesagem", "database name", false},
        {"database/user", "", "database user the host logs in with (upper case, as the ERP keeps them)", false},
        {"database/password", "", "that user's password", true},
        {"session/language", "1", "language the host hands over: 1 Portuguese, 2 Spanish, 3 English", false},
        {"session/company", "1", "company the host works for and hands over as DEFAULT COMPANY", false},
        {"role/zelta_user_password", "", "password of the application role ZELTA_USER, set by the host after logging in and by the library on connections of its own", true},
        {"sounds/folder", "", "folder of the wave files Erro.wav and Ok.wav (default ~/.config/pesagem/sons); the system beep when missing", false},
        {"reports/folder", "", "where reports are written as PDF when the workstation has no printer (default: the temporary folder)", false},
        {"ports/map_file", "", "INI file mapping port names to device paths, section [portas] (COM3=/dev/ttyUSB0); default COMn is /dev/ttyS(n-1)", false},
        {"ports/folder", "", "folder of PORT.INI (default: the temporary folder + MIRADOLE/)", false},
        {"station/printer_port_file", "", "INI file where the weighing stations keep their printer port (default ~/.config/pesagem/PORTIMPRESSORA.INI)", false},
        {"station/label_preview", "1", "1 shows the last label sent beside the weighing stations, drawn as the printer draws it (F12 shows or hides it); 0 turns it off on this workstation", false},
        {"labels/virtual_printer", "", "the virtual label printer as a printer port (tcp://127.0.0.1:9100), offered in the stations' printer-port list when set", false},
        {"labels/grf_port_file", "", "file keeping the printer port the GRF graphics upload sends to (default ~/.config/pesagem/PORTA_GRF.INI); not the serial PORT.INI", false},
        {"host/plugin", "", "path of libpesagem.so (default: the one built beside the host)", false},
        {"host/modal", "1", "1 opens the weighing screens modally, 0 not", false},
    };
    return list;
}

Settings& Settings::instance()
{
    static Settings settings;
    return settings;
}

Settings::Settings() { reload(); }

QString Settings::configFile()
{
    const QString env = qEnvironmentVariable("PESAGEM_CONFIG");
    if (!env.isEmpty())
        return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("pesagem/pesagem.ini"));
}

QString Settings::envName(const QString& key)
{
    // Both "/" and "_" end up as "_", so a name cannot be turned back into its key with certainty.
    // That is why reload first goes from the loaded keys to names, and guesses a key only for
    // names left over.
    QString name = QStringLiteral("PESAGEM_") + key.toUpper();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

void Settings::reload()
{
    values_.clear();
    sources_.clear();
    for (const Known& k : known())
        put(QString::fromLatin1(k.key), QString::fromUtf8(k.defaultValue), Source::Default);

    QSettings ini(configFile(), QSettings::IniFormat);
    for (const QString& key : ini.allKeys())
        put(key, ini.value(key).toString(), Source::File);

    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A copy of the keys, taken after the INI pass, so keys found only in the file can be
    // overridden too and put can write to the map during the loop.
    const QStringList keys = values_.keys();
    for (const QString& key : keys) {
        const QString name = envName(key);
        if (env.contains(name))
            put(key, env.value(name), Source::Environment);
    }
    // Settings that only the environment names (for example a sound folder set by a later module)
    for (const QString& name : env.keys()) {
        // PESAGEM_CONFIG names the INI file itself and is not a setting.
        if (!name.startsWith(QLatin1String("PESAGEM_")) || name == QLatin1String("PESAGEM_CONFIG"))
            continue;
        // The 8 skips "PESAGEM_", and the first underscore left ends the group:
        // PESAGEM_SOUNDS_EXTRA_FOLDER becomes sounds/extra_folder. A name without a group or
        // without an underscore is ignored.
        const QString rest = name.mid(8).toLower();
        const int cut = rest.indexOf(QLatin1Char('_'));
        if (cut <= 0)
            continue;
        const QString key = rest.left(cut) + QLatin1Char('/') + rest.mid(cut + 1);
        // Keys already present were settled by the pass above.
        if (!values_.contains(key))
            put(key, env.value(name), Source::Environment);
    }
}

void Settings::put(const QString& key, const QString& value, Source source)
{
    values_.insert(key, value);
    sources_.insert(key, source);
}

// A key that was never recorded also reports Default, so this does not tell whether the key
// exists; contains does.
Settings::Source Settings::source(const QString& key) const { return sources_.value(key, Source::Default); }

QString Settings::value(const QString& key) const { return values_.value(key); }

// An empty value counts as unset, so a blank line in the INI file yields the fallback as well.
QString Settings::value(const QString& key, const QString& fallback) const
{
    const QString v = values_.value(key);
    return v.isEmpty() ? fallback : v;
}

// Leaves the recorded source as it was, and the new value lasts only until the next reload.
void Settings::set(const QString& key, const QString& value) { values_.insert(key, value); }

bool Settings::contains(const QString& key) const { return values_.contains(key); }

// Arguments not recognised come back in their original order, so the caller can pass them on to
// another parser.
QStringList Settings::applyCommandLine(const QStringList& args)
{
    QStringList rest;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (!a.startsWith(QLatin1String("--")) || a == QLatin1String("--")) {
            rest << a;
            continue;
        }
        QString name = a.mid(2);
        QString value;
        const int eq = name.indexOf(QLatin1Char('='));
        // Only the first "=" separates, so the value may contain more of them.
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        const int dash = name.indexOf(QLatin1Char('-'));
        // The first dash ends the group and the later ones become underscores:
        // labels-grf-port-file gives labels/grf_port_file.
        const QString key = dash > 0 ? name.left(dash) + QLatin1Char('/') + name.mid(dash + 1).replace(QLatin1Char('-'), QLatin1Char('_')) : QString();
        if (key.isEmpty() || !values_.contains(key)) {
            rest << a;
            continue;
        }
        // Without "=", the next argument is taken as the value whatever it looks like, and ++i
        // keeps it from being read again. A last argument with no value is handed back.
        if (eq < 0) {
            if (i + 1 >= args.size()) {
                rest << a;
                continue;
            }
            value = args.at(++i);
        }
        put(key, value, Source::CommandLine);
    }
    return rest;
}
