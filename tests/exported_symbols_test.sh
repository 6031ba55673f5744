#!/usr/bin/env bash
# The shared library exports its public classes and hides the archive engine, the mesh codec and the
# geometry model:
# exported_symbols_test.sh LIBRARY
set -euo pipefail
library="$1"
symbols="$(nm -D --defined-only -C "$library" | sed -E 's/^[0-9a-f]+ +[A-Za-z] +//')"
failed=0

# Internal namespaces and implementation classes that no host may reach.
hidden='stratolattice::zip64::|stratolattice::codec::|^([a-z ]+ for )?quellmar::stratolattice::package::geometry::|ctm|::PackageImpl::|::CustomPropertyImpl::'
leaked="$(grep -E "$hidden" <<<"$symbols" || true)"
if [ -n "$leaked" ]; then
  echo "Exported, but internal:" >&2
  head -20 <<<"$leaked" >&2
  failed=1
fi

# A few of the public classes and functions, one per area.
for name in package::Package::open units::UnitsConfig:: package::SimpleMaterial:: \
            package::GeometryWriterStream::begin package::PackFileWriteStream:: core::UTF8String::; do
  if ! grep -qF "$name" <<<"$symbols"; then
    echo "Not exported: $name" >&2
    failed=1
  fi
done
if ! grep -qxF 'Convert' <<<"$symbols"; then
  echo "Not exported: Convert" >&2
  failed=1
fi
exit "$failed"
