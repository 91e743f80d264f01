#include "app/main_options.h"

namespace dova {

MainOptions main_options() {
    MainOptions options;
    return options;
}

}  // namespace dova
