# Writes OUTPUT, a script for the page holding the texts of LICENSE and
# NOTICES as one string, window.pageLicences, which the page's "Licences"
# link shows. Run as cmake -DLICENSE=... -DNOTICES=... -DOUTPUT=... -P.
file(READ ${LICENSE} licence)
file(READ ${NOTICES} notices)
set(text "${licence}\n${notices}")
string(REPLACE "\\" "\\\\" text "${text}")
string(REPLACE "\"" "\\\"" text "${text}")
string(REPLACE "\t" "\\t" text "${text}")
string(REPLACE "\n" "\\n" text "${text}")
# The script is put inside a <script> element of the page, which the first
# "</" of a "</script>" would end.
string(REPLACE "</" "<\\/" text "${text}")
file(WRITE ${OUTPUT} "window.pageLicences = \"${text}\";\n")
