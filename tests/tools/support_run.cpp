#include "tools/support_run.h"

#include <QProcess>

ToolRun runTool(const QString& tool, const QStringList& args, const QString& folder, const QByteArray& input) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start(QStringLiteral(QUELMO_BINARY_DIR "/tools/") + tool, args);
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  ToolRun r;
  if (!p.waitForFinished(60000)) return r;
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}
