#pragma once

#include <string>
#include <utility>
#include <vector>

// The texts a learner reads, in the learner's language. Each is written in
// the code in English, whole, as its catalogue's key, and marked for the
// translators' tools by this call: tr("caption", "The stencil buffer.").
// The context tells apart short texts that are the same in English but not
// in every language ("Pause" the button, "paused" the title's word).
const char* tr(const char* context, const char* english);

// A sentence's named placeholders, "{pass}", each filled with its value;
// a translation may put them in any order.
using Filling = std::vector<std::pair<const char*, std::string>>;
std::string fill(const std::string& sentence, const Filling& values);
