// Registers the record book "FormA" with the catalogue's window registry.
#pragma once

namespace kesta::records {

void registerRecordBook();

}  // namespace kesta::records
