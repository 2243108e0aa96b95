#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <boost/mp11/list.hpp>

#include <type_traits>

// The field list of a class described with BOOST_DESCRIBE_CLASS / BOOST_DESCRIBE_STRUCT, as every walker sees it:
// the public data members of the class and of its described public bases, bases first, each class in declaration
// order. A base member hidden by a member of the same name in a more derived class is left out. Bases that are not
// described (engine::Object, for one) add nothing, and neither do protected or private members.

namespace engine {

template <class T>
concept DescribedClass = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

namespace reflect_detail {

namespace mp = boost::mp11;
namespace bd = boost::describe;

// One field: the class that declares it and Boost.Describe's descriptor (D::name, D::pointer).
template <class C, class D>
struct FieldOf {
    using Class = C;
    using Desc = D;
};

template <class T>
using PublicBases = bd::describe_bases<T, bd::mod_public>;
template <class T>
using DescribedBasesOf = mp::mp_eval_if_c<!bd::has_describe_bases<T>::value, mp::mp_list<>, PublicBases, T>;

template <class T>
struct ClassChainImpl;
// Described classes from the farthest base to T itself, each once.
template <class T>
using ClassChain = typename ClassChainImpl<T>::type;

template <class BaseDesc>
using ChainOfBase = ClassChain<typename BaseDesc::type>;

template <class T>
struct ClassChainImpl {
    using FromBases =
        mp::mp_apply<mp::mp_append,
                     mp::mp_push_front<mp::mp_transform<ChainOfBase, DescribedBasesOf<T>>, mp::mp_list<>>>;
    using type = mp::mp_unique<mp::mp_if_c<DescribedClass<T>, mp::mp_push_back<FromBases, T>, FromBases>>;
};

constexpr bool SameText(const char* a, const char* b) {
    for (; *a && *a == *b; ++a, ++b) {}
    return *a == *b;
}

// True when a class of Chain derived from C declares a member (of any access) named like D.
template <class C, class D, class Chain>
constexpr bool IsHidden() {
    bool hidden = false;
    mp::mp_for_each<mp::mp_transform<std::add_pointer_t, Chain>>([&](auto* derived) {
        using C2 = std::remove_pointer_t<decltype(derived)>;
        if constexpr (!std::is_same_v<C, C2> && std::is_base_of_v<C, C2>) {
            mp::mp_for_each<bd::describe_members<C2, bd::mod_any_access>>([&](auto d2) {
                if (SameText(D::name, d2.name)) hidden = true;
            });
        }
    });
    return hidden;
}

template <class Chain>
struct FieldsOfChain {
    template <class C>
    struct Own {
        template <class D>
        using Wrap = FieldOf<C, D>;
        using type = mp::mp_transform<Wrap, bd::describe_members<C, bd::mod_public>>;
    };
    template <class C>
    using OwnFields = typename Own<C>::type;

    template <class F>
    using Visible = mp::mp_bool<!IsHidden<typename F::Class, typename F::Desc, Chain>()>;

    using All = mp::mp_apply<mp::mp_append, mp::mp_push_front<mp::mp_transform<OwnFields, Chain>, mp::mp_list<>>>;
    using type = mp::mp_copy_if<All, Visible>;
};

// mp_list of FieldOf<C, D> for every field of T, in field-list order.
template <class T>
using FieldsOf = typename FieldsOfChain<ClassChain<T>>::type;

}  // namespace reflect_detail

// Calls f(field) for every field of T in field-list order; field is a reflect_detail::FieldOf<C, D> whose
// Desc::name is the field's name and Desc::pointer its member pointer (usable on a T).
template <DescribedClass T, class F>
constexpr void ForEachDescribedField(F&& f) {
    boost::mp11::mp_for_each<reflect_detail::FieldsOf<T>>(f);
}

}  // namespace engine
