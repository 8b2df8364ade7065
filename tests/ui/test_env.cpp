#include "test_env.h"

#include "test_paths.h"

namespace kesta::test {

QString templatePath() { return QStringLiteral(KESTA_TEMPLATE_PATH); }
QString helpDir() { return QStringLiteral(KESTA_HELP_DIR); }

}  // namespace kesta::test
