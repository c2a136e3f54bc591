// Purchase receipts the server has not confirmed yet, per user.

namespace cpp clubsim.structs

// One pending purchase receipt.
struct Receipt {
  10: string ProductId,
  20: string ReceiptContent
}

// Per user id, the pending receipts by order key.
struct IapReceipts {
  10: map<i32,map<string,Receipt>> Receipts
}
