// Reference count of the loaded data that copies of a general font share.
#ifndef SHX_API_LOAD_SHARE_H
#define SHX_API_LOAD_SHARE_H

namespace Vorn {
namespace SHX {

struct SHLoadShare {
    int refs;
};

}  // namespace SHX
}  // namespace Vorn

#endif
