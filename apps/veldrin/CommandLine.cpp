#include "CommandLine.h"

#include <QTextStream>

namespace veldrin {

namespace {
const QStringList &headlessOptions()
{
    static const QStringList options{
        QStringLiteral("--check"),         QStringLiteral("--save-as"),
        QStringLiteral("--generate"),      QStringLiteral("--render"),
        QStringLiteral("--build"),         QStringLiteral("--import-source"),
        QStringLiteral("--import-bgl"),    QStringLiteral("--help"),
        QStringLiteral("--version"),
    };
    return options;
}
} // namespace

bool IsHeadlessCommand(const QStringList &arguments)
{
    for (const QString &a : arguments.mid(1))
        if (headlessOptions().contains(a))
            return true;
    return false;
}

int RunHeadlessCommand(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = arguments.mid(1);
    if (args.contains(QStringLiteral("--help"))) {
        out << "usage: veldrin [DESIGN.vdn]\n";
        return 0;
    }
    if (args.contains(QStringLiteral("--version"))) {
        out << "Veldrin 2.6.82\n";
        return 0;
    }
    err << "veldrin: this command is not available yet\n";
    return 2;
}

} // namespace veldrin
