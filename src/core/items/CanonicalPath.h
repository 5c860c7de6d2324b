#pragma once

#include <QString>

namespace pelvane {

// The file-system path of a URL in the one form under which application bundles are compared:
// symbolic links resolved as far as the path exists, "." and ".." components removed,
// percent-decoded, and no trailing "/" except for the root. A path that does not exist is still
// standardized. A URL that is not a file URL gives its decoded path as it stands. Touches the file
// system on every call.
QString canonicalPath(const QString& urlText);

} // namespace pelvane
