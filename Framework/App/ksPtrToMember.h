#pragma once

#include <new>

// A call of one member function on one object, kept on the heap to be made later, for
// parts that know nothing of the object's class. The holder deletes it.
//   PtrToMember0::iPtr* call = PtrToMember0::Create(menu, &CMenu::Draw);
//   call->Invoke();
template <typename... Args>
class PtrToMember {
 public:
  class iPtr {
   public:
    virtual ~iPtr() = default;
    virtual void Invoke(Args... args) = 0;
    // Null when there is no memory for the copy.
    virtual iPtr* Clone() const = 0;
  };

  template <class T>
  class Ptr : public iPtr {
   public:
    using Member = void (T::*)(Args...);

    Ptr(T* object, Member member) : m_pObject(object), m_pfnMember(member) {}

    void Invoke(Args... args) override { (m_pObject->*m_pfnMember)(args...); }
    iPtr* Clone() const override { return new (std::nothrow) Ptr(*this); }

   private:
    T* m_pObject;
    Member m_pfnMember;
  };

  // Null when the object or the member is null, or when there is no memory.
  template <class T>
  static iPtr* Create(T* object, void (T::*member)(Args...)) {
    if (!object || !member) return nullptr;
    return new (std::nothrow) Ptr<T>(object, member);
  }
};

using PtrToMember0 = PtrToMember<>;
template <typename Arg>
using PtrToMember1 = PtrToMember<Arg>;
